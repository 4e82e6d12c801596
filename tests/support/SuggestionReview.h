#pragma once

#include "suggestion/detail/SuggestionDetailModel.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace kerav::test {

// The server of suggestion 7, under review by user 1234 (the test's user):
// its options and its record, so its review form can be filled and sent.
inline void serveSuggestionUnderReview(FakeServer &server)
{
    using Reply = FakeServer::Reply;
    const QJsonArray options{QJsonObject{{"optionKey", "k0"}, {"optionValue", "合理"}}};
    server.on("GET", "/kvr/mobile/suggestion/option",
              Reply::json(QJsonObject{{"assessOpinionList", options},
                                      {"assessImplementItemList", options},
                                      {"evaluationDepartmentOpinionList", options},
                                      {"evaluationCommitteeOpinionList", options}}));
    server.on("GET", "/kvr/mobile/suggestion/7",
              Reply::json(QJsonObject{{"id", 7},
                                      {"version", 3},
                                      {"createBy", 1001},
                                      {"status", 2},
                                      {"reviewUserId", 1234},
                                      {"departmentId", 11}}));
}

// Suggestion 7's model, loaded, its review form begun with an option
// chosen.
inline SuggestionDetailModel *openSuggestionReview(QObject *parent)
{
    auto *model = new SuggestionDetailModel(parent);
    auto start = std::make_shared<SuggestionVo>();
    start->strID = QStringLiteral("7");
    model->setSuggestion(start);
    model->load();
    EXPECT_TRUE(waitUntil([model] { return model->isLoaded() && model->baseData(); }))
        << "suggestion 7 loads";
    model->beginForm();
    model->selectOption(1000);
    return model;
}

} // namespace kerav::test
