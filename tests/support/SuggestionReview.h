#pragma once

#include "support/FakeServer.h"

#include <QJsonArray>
#include <QJsonObject>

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

} // namespace kerav::test
