#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class SuggestionBaseVo;
class SuggestionRoleVo;
class SuggestionVo;
class UserVo;

// Suggestion records from the suggestion box's replies, and the bodies of
// its requests.
class SuggestionConverter
{
public:
    SuggestionConverter() = delete;

    // One suggestion of a list reply ("content"): the members a list carries.
    static std::shared_ptr<SuggestionVo> getSuggestionFromListItem(const QJsonObject &item);
    // Every element of "content", in order; empty when it is missing.
    static QList<std::shared_ptr<SuggestionVo>> getSuggestionList(const QJsonValue &reply);
    // The detail reply: the suggestion itself, every member.
    static std::shared_ptr<SuggestionVo> getSuggestionDetail(const QJsonValue &reply);
    // The option reply.
    static std::shared_ptr<SuggestionBaseVo> getSuggestionBaseVo(const QJsonValue &reply);
    // The user's workflow roles from a user-detail reply (its top-level
    // "suggestionUserRoleList"); empty when that is not an array.
    static QList<std::shared_ptr<SuggestionRoleVo>> getSuggestionRoleList(const QJsonValue &userDetailReply);
    // The reviewer search reply: users with id, names, whole avatar address
    // and department; empty unless the reply is an array.
    static QList<std::shared_ptr<UserVo>> getReviewerList(const QJsonValue &reply);

    // The list request: "pageInfo", then the filters that are not "all".
    static QJsonObject listBody(const QString &searchText, const QString &departmentID, const QString &status,
                                const QString &relate, qint64 page, qint64 pageSize,
                                const QString &currentUserID);
    // The create request: the six members the applicant writes.
    static QJsonObject createBody(const SuggestionVo &suggestion);
    // The update request of the stage in nCommitStatus.
    static QJsonObject reviewBody(const SuggestionVo &suggestion);
    // The status an update sends at a stage; -1 for a value that is no stage.
    static qint64 statusSentAtStage(qint64 stage);
};

} // namespace kerav
