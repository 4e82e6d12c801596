#pragma once

#include <QString>

#include <memory>

namespace kerav {

class UserVo;
class SuggestionBaseVo;

// The session of the logged-in user. The slots live in memory for the run
// and are used from the main thread.
namespace Common {

// Records are shared, not copied: a later change to the record is seen by
// every reader.
void setCurrentUserVo(std::shared_ptr<UserVo> userVo);
std::shared_ptr<UserVo> getCurrentUserVo();
void setUserPwd(const QString &pwd);
QString getUserPwd();
void setServerAppVersion(const QString &version);
QString getServerAppVersion();
void setSessionID(const QString &sessionID);
QString getSessionID();
void setChatSessionID(const QString &chatSessionID);
QString getChatSessionID();
void setInfoCompleteState(bool complete);
bool getInfoCompleteState();
void setFirstEnterAppState(bool firstEnter);
bool getFirstEnterAppState();
void setSuggestionBaseVo(std::shared_ptr<SuggestionBaseVo> baseVo);
std::shared_ptr<SuggestionBaseVo> getSuggestionBaseVo();
// True when the id is the current user's; false when nobody is logged in.
bool checkIsSelf(const QString &userID);
// The key under which what the app remembers for the logged-in account is
// kept ("<user id>/<key>"), so that another account never finds it; with
// nobody logged in, a key of no account.
QString forAccount(const QString &key);
// Forgets what belongs to the logged-out user: the user, the password
// (becomes ""), the first-enter flag, the chat session id and the server's
// app version. The info-complete flag and the suggestion base data stay
// until the next login overwrites them.
void resetSessionForLogout();
// Back to the state of a fresh run (tests).
void resetSession();

// Strings kept in the user defaults, written through at once.
QString getStringByKey(const QString &key);
void saveString(const QString &value, const QString &key);
void removeStringByKey(const QString &key);

} // namespace Common

} // namespace kerav
