/*
 * Shows one text field and a save button for a discussion's name and leaves the checking and
 * sending to its model. The save button and the Return key both lead to modifyDiscussionName, and
 * the model's signals come back to disable the button while sending and to close the screen on
 * success. The chat must be set before the view loads, because the field is filled only then.
 */
#include "chat/group/ChatDiscussionNameViewController.h"

#include "chat/group/ChatDiscussionNameModel.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/SearchField.h"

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
        // The parent must be the field itself. With any other parent the current text counts as
        // empty and the length limit alone decides.
        auto *field = qobject_cast<QLineEdit *>(parent());
        const QString current = field ? field->text() : QString();
        return ChatDiscussionNameModel::shouldChangeCharacters(current, input) ? Acceptable : Invalid;
    }
};

} // namespace

ChatDiscussionNameViewController::ChatDiscussionNameViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ChatDiscussionNameModel(this))
{
    followModelCallsSmall(m_model, this);
    // Connected before viewDidLoad creates the button, hence the null check.
    connect(m_model, &ServerModel::sendingChanged, this, [this](bool sending) {
        if (btnSave)
            btnSave->setEnabled(!sending);
    });
    // Calls the base version to pass by this class's question about unsaved edits: the typed name
    // still differs from initialName, which a rename does not update.
    connect(m_model, &ChatDiscussionNameModel::renamed, this,
            [this] { QNavigationViewController::backButtonClicked(); });
}

void ChatDiscussionNameViewController::setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_model->setChat(chat);
}

void ChatDiscussionNameViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    Views::setBackgroundColor(view(), page);
    setTopNavBarTitle(QStringLiteral("聊天组名称"));
    btnSave = Utils::buttonWithTitle(QStringLiteral("保存"), Utils::getNavRightBtnFrame(QSizeF(106, 76)),
                                     this, [this] { modifyDiscussionName(); });
    setRightBarButton(btnSave);

    txtName = new QLineEdit(view());
    Views::setFrame(txtName, QRectF(10, NAV_BAR_HEIGHT + 20, kScreenWidth - 20, 40));
    SearchField::showClearButton(txtName);
    txtName->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; padding: 0 6px;"
                       " background: %2; color: %3; font-size: 16px; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")).name(), page.name(),
                 SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    txtName->setText(m_model->initialName());
    txtName->setValidator(new NameLengthValidator(txtName));
    // Return is not blocked by the disabled save button; rename itself ignores a second request
    // while one is being sent. An empty text is acceptable to the validator, so Return still gets
    // the model's message for it.
    connect(txtName, &QLineEdit::returnPressed, this,
            &ChatDiscussionNameViewController::modifyDiscussionName);
    txtName->setFocus();
}

// Before the view has loaded there is no field and so nothing to ask. The comparison is untrimmed:
// a single added space already counts as an edit.
void ChatDiscussionNameViewController::backButtonClicked()
{
    // A name on its way is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(txtName && !m_model->isSending() && txtName->text() != m_model->initialName(),
                              this))
        return;
    QNavigationViewController::backButtonClicked();
}

void ChatDiscussionNameViewController::modifyDiscussionName()
{
    m_model->rename(txtName->text());
}

} // namespace kerav
