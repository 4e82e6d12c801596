/*
 * Keeps the running session in one process-wide struct and passes strings through to the user
 * defaults. Setters and getters reach the struct through session(), without a lock. The account
 * helpers read the current user at the moment of the call, so their answers change with login and
 * logout. Logout clears chosen slots, while resetSession replaces the whole struct.
 */
#include "core/CommonSession.h"

#include "core/model/SuggestionBaseVo.h"
#include "core/model/UserVo.h"
#include "platform/ResetRegistry.h"
#include "platform/UserDefaults.h"

namespace kerav {

namespace {
// Process-wide session slots; written and read on the main thread.
struct Session
{
    std::shared_ptr<UserVo> userVo;
    QString userPwd;
    QString serverAppVersion;
    QString sessionID;
    QString chatSessionID;
    // Starts as true, so the info counts as complete until a caller says otherwise.
    bool bInfoComplete = true;
    bool bFirstEnterApp = false;
    std::shared_ptr<SuggestionBaseVo> suggestionBaseVo;
};

Session &session()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static Session s;
    return s;
}
} // namespace

void Common::setCurrentUserVo(std::shared_ptr<UserVo> userVo)
{
    session().userVo = std::move(userVo);
}

std::shared_ptr<UserVo> Common::getCurrentUserVo()
{
    return session().userVo;
}

void Common::setUserPwd(const QString &pwd)
{
    session().userPwd = pwd;
}

QString Common::getUserPwd()
{
    return session().userPwd;
}

void Common::setServerAppVersion(const QString &version)
{
    session().serverAppVersion = version;
}

QString Common::getServerAppVersion()
{
    return session().serverAppVersion;
}

void Common::setSessionID(const QString &sessionID)
{
    session().sessionID = sessionID;
}

QString Common::getSessionID()
{
    return session().sessionID;
}

void Common::setChatSessionID(const QString &chatSessionID)
{
    session().chatSessionID = chatSessionID;
}

QString Common::getChatSessionID()
{
    return session().chatSessionID;
}

void Common::setInfoCompleteState(bool complete)
{
    session().bInfoComplete = complete;
}

bool Common::getInfoCompleteState()
{
    return session().bInfoComplete;
}

void Common::setFirstEnterAppState(bool firstEnter)
{
    session().bFirstEnterApp = firstEnter;
}

bool Common::getFirstEnterAppState()
{
    return session().bFirstEnterApp;
}

void Common::setSuggestionBaseVo(std::shared_ptr<SuggestionBaseVo> baseVo)
{
    session().suggestionBaseVo = std::move(baseVo);
}

std::shared_ptr<SuggestionBaseVo> Common::getSuggestionBaseVo()
{
    return session().suggestionBaseVo;
}

bool Common::checkIsSelf(const QString &userID)
{
    const auto &user = session().userVo;
    return user && user->strUserID == userID;
}

QString Common::forAccount(const QString &key)
{
    const auto &user = session().userVo;
    // User "42" and key "draft" give "42/draft"; with no user the result is "/draft". Keys for the
    // account that is leaving must therefore be built before resetSessionForLogout runs.
    return (user ? user->strUserID : QString()) + u'/' + key;
}

void Common::resetSessionForLogout()
{
    Session &s = session();
    s.bFirstEnterApp = false;
    // "" rather than nothing: readers compare the typed old password with it.
    s.userPwd = QStringLiteral("");
    // Drops only this slot's share; a caller still holding the pointer keeps the record alive.
    s.userVo.reset();
    s.chatSessionID = QString();
    s.serverAppVersion = QString();
}

void Common::resetSession()
{
    // Assigning a new struct also covers fields added later. Here the password becomes a null
    // string, not the "" that logout leaves.
    session() = Session();
}

namespace {
const ResetRegistry::Entry g_resetSession("Common session", &Common::resetSession);
} // namespace

QString Common::getStringByKey(const QString &key)
{
    if (!UserDefaults::hasKey(key))
        return QString();
    return UserDefaults::stringForKey(key);
}

void Common::saveString(const QString &value, const QString &key)
{
    UserDefaults::setObject(value, key);
}

void Common::removeStringByKey(const QString &key)
{
    UserDefaults::removeObjectForKey(key);
}

} // namespace kerav
