/*
 * Sends one edited profile field to the server and, after a success, applies it to the row and the
 * user and posts kRefreshUserDetail. setRow() and start() come before commit(), which reads the
 * row's key and the user's ID. A change under way is registered by its field's key, so another
 * editor of the same field can tell that it is still out. m_row is never null, as a null row is
 * replaced by an empty one.
 */
#include "users/edit/UserEditModel.h"

#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "ui/models/WritesInFlight.h"
#include "users/UsersNotices.h"
#include "users/edit/UserEditInput.h"

#include <QPointer>

namespace kerav {

namespace {

// A change in flight is known by its field's key.
constexpr WritesInFlight kChanges{UsersNotices::kUserEditInFlight, WritesInFlight::Tell::BeginAndEnd};

} // namespace

UserEditModel::UserEditModel(QObject *parent) : ServerModel(parent), m_row(std::make_shared<UserEditVo>())
{
    // The key is read at the time of asking, so the answer follows the row set last.
    sendsKnownAs(kChanges.notice(), [this] { return kChanges.contains(m_row->strKey); });
}

UserEditModel::~UserEditModel() = default;

void UserEditModel::setRow(std::shared_ptr<UserEditVo> row)
{
    m_row = row ? std::move(row) : std::make_shared<UserEditVo>();
    // Another field: another change may be out.
    emit sendingChanged(isSending());
}

void UserEditModel::start()
{
    m_user = Common::getCurrentUserVo();
}

bool UserEditModel::isCoded() const
{
    return m_row->strKey == QLatin1String("gender") || m_row->strKey == QLatin1String("departmentId");
}

void UserEditModel::commit(const QString &text, const QString &chosenValue, const QString &chosenValueID)
{
    if (isSending())
        return; // one change at a time
    const bool coded = isCoded();
    // A coded field passes over this refusal, since its text is not what gets sent.
    const QString refusal = UserEditInput::refusal(*m_row, text);
    if (!refusal.isNull() && !coded) {
        tip(refusal);
        return;
    }
    const QJsonObject parameters =
        UserEditInput::parameters(m_user ? m_user->strUserID : QString(), *m_row, text, chosenValueID);
    // The row, the user and the profile follow the answer, whether or not
    // the editor is still open.
    const auto apply = [row = m_row, user = m_user, text, coded, chosenValue, chosenValueID] {
        // Uses only the captured row and user, never the model, so it can run after the model is
        // gone. The row changes first because updateCurrentUserVo() reads the new value from it.
        if (coded) {
            row->strValue = chosenValue;
            row->strValueID = chosenValueID;
        } else {
            row->strValue = text;
        }
        if (user)
            UserEditInput::updateCurrentUserVo(*user, *row);
        NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
    };
    auto block = serverCall(Wait::send(),
                            [this, apply](const std::shared_ptr<ServerReturnInfo> &) {
                                apply();
                                emit committed();
                            })
                     .whenLeft(QStringLiteral("修改"), QStringLiteral("修改成功"))
                     .afterwards([self = QPointer<UserEditModel>(this), apply](const ServerReturnInfo &info) {
                         // Applies only when the model is gone; while it lives, the block above
                         // does the work, and the change must not be applied twice.
                         if (!self && info.bSuccess)
                             apply();
                     });
    ServerProvider::updateUserInfoByDictionary(parameters, kChanges.out(m_row->strKey, std::move(block)));
}

} // namespace kerav
