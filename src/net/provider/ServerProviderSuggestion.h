#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

#include <memory>

namespace kerav {
class SuggestionVo;
}

// The suggestion box's calls.
namespace kerav::ServerProvider {

// POST "mobile/suggestion/create" with the applicant's six members. data: the
// same record, its strID now the reply's "id" (null when the reply has none).
void commitSuggestion(std::shared_ptr<SuggestionVo> suggestion, WriteBlock result);
// POST "mobile/suggestion/list". departmentID and status "0" mean all;
// relate "0" all, "C" the current user's own (as "createBy"), any other text
// goes as "mySuggestion". An empty search text is left out.
// data: QList<std::shared_ptr<SuggestionVo>>; data2: the page flag.
void getSuggestionList(const QString &searchText, const QString &departmentID, const QString &status,
                       const QString &relate, qint64 page, qint64 pageSize, ServerResultBlock result);
// GET "mobile/suggestion/option". data: std::shared_ptr<SuggestionBaseVo>.
void getSuggestionBaseDataList(ServerResultBlock result);
// GET "mobile/suggestion/<id>". data: std::shared_ptr<SuggestionVo>.
void getSuggestionDetail(const QString &suggestionID, ServerResultBlock result);
// POST "mobile/suggestion/update" with the members of the stage in
// nCommitStatus; no data.
void commitSuggestionReview(std::shared_ptr<SuggestionVo> suggestion, WriteBlock result);
// GET "mobile/account/user/dept/findByTrueName?term=<text>".
// data: QList<std::shared_ptr<UserVo>> (empty unless the reply is an array).
void getCompanyUserByTrueName(const QString &trueName, ServerResultBlock result);

} // namespace kerav::ServerProvider
