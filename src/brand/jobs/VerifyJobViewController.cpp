/*
 * Takes a staff number and a password, passes them to VerifyJobModel and acts on the outcome. The
 * enabled state of "完成" follows both texts and the model's sending state, all through
 * fieldsChanged. A finished binding dismisses the whole stack and then tells the job list by
 * notification, while a number held by someone else leads to an offer to view that user. The model
 * exists from construction on and the fields only from viewDidLoad, hence the null checks.
 */
#include "brand/jobs/VerifyJobViewController.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VerifyJobModel.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"
#include "ui/views/PasswordDots.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>

namespace kerav {

namespace {

// "*工号": the star in the mark colour, the words in the title colour.
QString caption(const QString &words)
{
    // The label shows this as HTML, so the words are escaped. One arg call fills all three places
    // in a single pass, so a "%1" inside the words would stay as it is.
    return QStringLiteral("<span style=\"color:%1\">*</span><span style=\"color:%2\">%3</span>")
        .arg(skin("Accent_Deep_Color").name(), skin("Menu_Title_Color").name(), words.toHtmlEscaped());
}

QLineEdit *field(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // No frame and a transparent background let the container's colour show through.
    edit->setFrame(false);
    SearchField::showClearButton(edit);
    edit->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(skin("metting_Tite_color").name()));
    QFont font = edit->font();
    font.setPixelSize(15);
    edit->setFont(font);
    return edit;
}

} // namespace

VerifyJobViewController::VerifyJobViewController(const std::shared_ptr<JobVo> &job, QWidget *parent)
    : CommonViewController(parent), m_model(new VerifyJobModel(job, this))
{
    // viewDidLoad puts "取消" in the place of the usual back item.
    setIsNeedBackItem(false);
    setTitle(m_model->job()->strName);
    followModelCalls(m_model, this);
    // Turns "完成" off when a binding is sent and, if the texts are still there, on again when it
    // ends.
    connect(m_model, &ServerModel::sendingChanged, this, [this] { fieldsChanged(); });
    connect(m_model, &VerifyJobModel::boundToOther, this, &VerifyJobViewController::offerProfile);
    connect(m_model, &VerifyJobModel::bound, this, [this](const QVariantMap &notification) {
        // The job list pushes the brand job screen once this stack is gone.
        dismissViewController(true, [notification] {
            // Holds its own copy of the map and not this, since the screen may be gone when the
            // dismissal ends.
            NotificationCenter::defaultCenter().postNotification(BrandNotices::kVerifyJob, notification);
        });
    });
}

void VerifyJobViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->job()->strName);
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    BarButtonItem *cancelItem = leftBtnItemWithTitle(QStringLiteral("取消"));
    navigationItem()->setLeftBarButtonItem(cancelItem);
    BarButtonItem *done = rightBtnItemWithTitle(QStringLiteral("完成"));
    // Both fields start empty and textChanged comes only with the first edit, so the button has to
    // start off.
    done->setEnabled(false);
    navigationItem()->setRightBarButtonItem(done);

    const double w = kScreenWidth;
    lblVerifyTip = new Label(QStringLiteral("请输入驰悦家的工号和密码，绑定后即可进入工作。"), this);
    lblVerifyTip->setWordWrap(true);
    QFont tipFont = lblVerifyTip->font();
    tipFont.setPixelSize(13);
    lblVerifyTip->setFont(tipFont);
    lblVerifyTip->setStyleSheet(QStringLiteral("color: %1;").arg(skin("Tab_Item_Color").name()));
    Views::setFrame(lblVerifyTip, QRectF(15, 12, w - 30, 36));

    // The height is two rows of 44 and 1 between them: the number row at 0, the line at 44, the
    // password row at 45, ending at 89.
    viewFieldContainer = Views::makeView(this, QRectF(0, 56, w, 89), skin("Function_BK_Color"));
    lblNumber = new Label(viewFieldContainer);
    // Set outright, so that reading the caption as HTML does not depend on Qt's guess.
    lblNumber->setTextFormat(Qt::RichText);
    lblNumber->setText(caption(QStringLiteral("工号")));
    Views::setFrame(lblNumber, QRectF(15, 0, 60, 44));
    txtNumber = field(viewFieldContainer, QStringLiteral("txtNumber"));
    txtNumber->setPlaceholderText(QStringLiteral("请输入工号"));
    // Leaves a margin of 15 on the right: at a width of 375 the field runs from 80 to 360.
    Views::setFrame(txtNumber, QRectF(80, 0, w - 95, 44));
    viewLine = Views::makeView(viewFieldContainer, QRectF(15, 44, w - 15, 0.5), skin("Wire_Frame_Color"));
    lblPassword = new Label(viewFieldContainer);
    lblPassword->setTextFormat(Qt::RichText);
    lblPassword->setText(caption(QStringLiteral("密码")));
    Views::setFrame(lblPassword, QRectF(15, 45, 60, 44));
    txtPassword = field(viewFieldContainer, QStringLiteral("txtPassword"));
    txtPassword->setPlaceholderText(QStringLiteral("请输入密码"));
    PasswordDots::apply(txtPassword);
    Views::setFrame(txtPassword, QRectF(80, 45, w - 95, 44));

    // Connected once both fields exist, as fieldsChanged reads the two together. Return only drops
    // the focus and sends nothing.
    for (QLineEdit *edit : {txtNumber, txtPassword}) {
        connect(edit, &QLineEdit::textChanged, this, &VerifyJobViewController::fieldsChanged);
        connect(edit, &QLineEdit::returnPressed, edit, &QLineEdit::clearFocus);
    }
}

void VerifyJobViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    if (txtNumber)
        txtNumber->setFocus();
}

void VerifyJobViewController::mousePressEvent(QMouseEvent *event)
{
    // A press outside the fields ends the typing; both are null before the view has loaded.
    for (QLineEdit *edit : {txtNumber, txtPassword})
        if (edit)
            edit->clearFocus();
    CommonViewController::mousePressEvent(event);
}

// Runs on each edit and each change of the sending state. A number of "12" with an empty password
// keeps the button off, and so do two filled fields during a binding.
void VerifyJobViewController::fieldsChanged()
{
    // Off while the binding travels, and until both fields are filled.
    if (BarButtonItem *done = rightBtnItem(); done && txtNumber && txtPassword)
        done->setEnabled(!m_model->isSending() &&
                         VerifyJobModel::canSubmit(txtNumber->text(), txtPassword->text()));
}

void VerifyJobViewController::righBarClick()
{
    // Missing fields count as empty texts, which submit turns down with a tip.
    m_model->submit(txtNumber ? txtNumber->text() : QString(), txtPassword ? txtPassword->text() : QString());
}

// Testing txtNumber covers txtPassword too, since viewDidLoad makes both.
void VerifyJobViewController::backForePage()
{
    // A number or password typed and not sent is asked about before it goes.
    const bool typed = txtNumber && (!txtNumber->text().isEmpty() || !txtPassword->text().isEmpty());
    // Texts already on their way are not asked about: the binding goes on without the screen, and
    // VerifyJobModel then reports it by notification.
    if (!Common::mayDropEdits(typed && !m_model->isSending(), this))
        return;
    cancel();
}

// Leaves without a question and posts no kVerifyJob, so the job list opens nothing; backForePage
// does the asking first.
void VerifyJobViewController::cancel()
{
    for (QLineEdit *edit : {txtNumber, txtPassword})
        if (edit)
            edit->clearFocus();
    dismissViewController(true);
}

void VerifyJobViewController::offerProfile(const QString &userID)
{
    const int answer = Common::ask(QStringLiteral("是否需要查看绑定该工号的用户信息？"),
                                   QStringLiteral("取消"), {QStringLiteral("查看")}, this);
    // Any answer but "查看" keeps this screen and its texts for another try.
    if (answer != 1 || !navigationController())
        return;
    // The route may give no screen, and then nothing is pushed. The profile goes onto this
    // screen's own stack, so the form stays beneath it.
    if (ViewController *profile = Routes::userProfile(userID))
        navigationController()->pushViewController(profile, true);
}

} // namespace kerav
