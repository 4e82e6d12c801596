#include "chat/group/ChatDiscussionNameViewController.h"

#include "chat/ChatNotices.h"
#include "chat/group/MemberListViewController.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLineEdit>
#include <QValidator>

namespace kerav {

namespace {

// Refuses an inserting edit past the limit whole (a paste included);
// deletions always pass.
class NameLengthValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        auto *field = qobject_cast<QLineEdit *>(parent());
        const QString current = field ? field->text() : QString();
        return ChatDiscussionNameViewController::shouldChangeCharacters(current, input) ? Acceptable
                                                                                        : Invalid;
    }
};

} // namespace

ChatDiscussionNameViewController::ChatDiscussionNameViewController(QWidget *parent)
    : QNavigationViewController(parent)
{}

bool ChatDiscussionNameViewController::shouldChangeCharacters(const QString &current, const QString &result)
{
    return result.size() <= kMaxLength || result.size() <= current.size();
}

QString ChatDiscussionNameViewController::checkName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return kEmptyMessage;
    if (trimmed.size() > kMaxLength)
        return kTooLongMessage;
    return QString();
}

void ChatDiscussionNameViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    Views::setBackgroundColor(view(), page);
    setTopNavBarTitle(QStringLiteral("聊天组名称"));
    setRightBarButton(Utils::buttonWithTitle(QStringLiteral("保存"),
                                             Utils::getNavRightBtnFrame(QSizeF(106, 76)), this,
                                             [this] { modifyDiscussionName(); }));

    txtName = new QLineEdit(view());
    Views::setFrame(txtName, QRectF(10, NAV_BAR_HEIGHT + 20, kScreenWidth - 20, 40));
    txtName->setClearButtonEnabled(true);
    txtName->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; padding: 0 6px;"
                       " background: %2; color: %3; font-size: 16px; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")).name(), page.name(),
                 SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    if (m_chatObjectVo && !m_chatObjectVo->bUnnaming)
        txtName->setText(m_chatObjectVo->strGroupName);
    txtName->setValidator(new NameLengthValidator(txtName));
    connect(txtName, &QLineEdit::returnPressed, this,
            &ChatDiscussionNameViewController::modifyDiscussionName);
    txtName->setFocus();
}

void ChatDiscussionNameViewController::modifyDiscussionName()
{
    const QString refusal = checkName(txtName->text());
    if (!refusal.isEmpty()) {
        Common::tipAlert(refusal);
        return;
    }
    if (!m_chatObjectVo)
        return;
    ServerProvider::renameChatDiscussion(
        *m_chatObjectVo, txtName->text().trimmed(),
        smallWaitingCall(this, [this](const std::shared_ptr<ServerReturnInfo> &) {
            NotificationCenter::defaultCenter().postNotification(
                ChatNotices::kRefreshChatInfo,
                QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kUpdateNameSuccess}});
            backButtonClicked();
        }));
}

} // namespace kerav
