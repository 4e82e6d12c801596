#pragma once

#include "core/model/BlogVo.h"
#include "support/FakeServer.h"

#include <QJsonObject>

#include <memory>

namespace kerav::test {

// Meeting 41 of activity 31 as its share carries it (no survey yet), and
// the server's record of it, which has one: signing up to it asks the
// survey first.
inline std::shared_ptr<BlogVo> meetingPost()
{
    auto meeting = std::make_shared<BlogVo>();
    meeting->streamId = QStringLiteral("41");
    meeting->strRefID = QStringLiteral("31");
    meeting->nComefrom = 14;
    meeting->nSurveyFlag = 0;
    meeting->nTotalMemberNum = 10;
    return meeting;
}

inline void serveMeetingWithSurvey(FakeServer &server)
{
    server.on("GET", "/kvr/mobile/blog/41",
              FakeServer::Reply::json(QJsonObject{
                  {"id", 41}, {"type", "blog"}, {"refId", 31}, {"streamComefrom", 14}, {"surveyFlag", 1}}));
}

} // namespace kerav::test
