/*
 * Builds the form's four inputs, fills in what is already known and hands the typed texts on to
 * the confirmation. The typed texts stay in the widgets until "完成" is tapped; only then do they go
 * into the shared booking record, which the pushed confirmation receives too. Typing, reappearing
 * and the end of a reservation all lead to textFieldEditingChanged(), which sets the button from
 * canFinish(). The record has to be set before "完成" can turn on, and the widgets exist only from
 * viewDidLoad() on.
 */
#include "meeting/booking/MeetingBookingFormViewController.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "meeting/MeetingNotices.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingForm.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCharFormat>

namespace kerav {

namespace {

// The caption: a star in the star colour (a blank for the remark) and the
// name; plain text, never markup.
QLabel *caption(QWidget *parent, const QString &name, bool required)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(name);
    // Leaves free the 10 pixels that place() gives the star. The remark has no star but the same
    // indent, so all four names line up.
    label->setIndent(10);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, skin("metting_Tite_color"));
    label->setPalette(palette);
    if (required) {
        // The star stands before the name in its own colour.
        auto *star = new QLabel(QStringLiteral("*"), label);
        star->setTextFormat(Qt::PlainText);
        // Bold, so that the small mark shows its colour in full.
        QFont starFont = star->font();
        starFont.setBold(true);
        starFont.setPixelSize(17);
        star->setFont(starFont);
        QPalette starPalette = star->palette();
        starPalette.setColor(QPalette::WindowText, skin("metting_Tite_Precolor"));
        star->setPalette(starPalette);
        star->setAutoFillBackground(false);
        // place() finds the star by this name and skips a caption that has none.
        star->setObjectName(QStringLiteral("star"));
    }
    return label;
}

// Serves the line edits and the remark's text edit alike, since both paint from these palette
// roles.
void styleInput(QWidget *input)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Text, skin("metting_Tite_color"));
    palette.setColor(QPalette::Base, skin("Function_BK_Color"));
    palette.setColor(QPalette::PlaceholderText, skin("meetingPlacderColor"));
    input->setPalette(palette);
}

} // namespace

MeetingBookingFormViewController::MeetingBookingFormViewController(QWidget *parent)
    : CommonViewController(parent)
{
    // The confirmation may have been left while its booking travelled:
    // "完成" stays off until the answer, then the form goes where a booking
    // goes, back to the search (the answer itself was told already).
    NotificationCenter::defaultCenter().addObserver(
        MeetingNotices::kReservationEnded, this, [this](const Notification &notice) {
            bool success = false;
            // A notice that does not match this form's own record changes nothing here.
            if (!MeetingBookDetailModel::endedReservationOf(notice.object, m_book.get(), &success))
                return;
            NavigationController *navigation = navigationController();
            // While another screen, such as the confirmation, is on top, the form leaves the
            // navigation alone and only refreshes its button.
            if (success && navigation && navigation->topViewController() == this) {
                for (ViewController *screen : navigation->viewControllers()) {
                    if (qobject_cast<MeetingBookingViewController *>(screen)) {
                        navigation->popToViewController(screen, true);
                        return;
                    }
                }
            }
            // Reached after a failure, when the form is not on top, or when no search screen is in
            // the stack; "完成" comes back on if the texts still allow it.
            textFieldEditingChanged();
        });
}

// A reservation may have started or ended while the form was covered. No text changed then, so the
// button has to be set anew here.
void MeetingBookingFormViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    textFieldEditingChanged();
}

void MeetingBookingFormViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("填写会议信息"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    rightBtnItem()->setEnabled(false);

    m_container = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    const auto field = [this](const char *name, const char *placeholder) {
        auto *edit = new QLineEdit(m_container);
        // The object name is plain ASCII, but the placeholder is Chinese in UTF-8 and would be
        // garbled if read as Latin-1.
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QString::fromUtf8(placeholder));
        edit->setFrame(false);
        styleInput(edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { textFieldEditingChanged(); });
        return edit;
    };
    // All three fields must exist before any text is set: the first textChanged runs canFinish(),
    // which checks m_topic for null but reads m_name and m_phone unchecked.
    m_topic = field("MeetingTopic", "主题");
    m_name = field("MeetingName", "姓名");
    m_phone = field("MeetingPhone", "电话");
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_remark = new QPlainTextEdit(m_container);
    m_remark->setObjectName(QStringLiteral("MeetingRemark"));
    m_remark->setPlaceholderText(QStringLiteral("备注"));
    m_remark->setFrameShape(QFrame::NoFrame);
    styleInput(m_remark);
    // The return key walks topic, name, phone, remark.
    connect(m_topic, &QLineEdit::returnPressed, m_name, [this] { m_name->setFocus(); });
    connect(m_name, &QLineEdit::returnPressed, m_phone, [this] { m_phone->setFocus(); });
    connect(m_phone, &QLineEdit::returnPressed, m_remark, [this] { m_remark->setFocus(); });
    // Same order as the inputs in place(), which pairs captions and inputs by index.
    m_captions << caption(m_container, QStringLiteral("主题"), true)
               << caption(m_container, QStringLiteral("姓名"), true)
               << caption(m_container, QStringLiteral("电话"), true)
               << caption(m_container, QStringLiteral("备注"), false);
    // Three lines for four rows: the remark, being last, has none below it.
    for (int i = 0; i < 3; ++i)
        m_lines << Views::makeView(m_container, QRectF(), skin("Wire_Frame_Color"));

    // Without a current user both fields start empty, and "完成" stays off until they are typed.
    if (const auto user = Common::getCurrentUserVo()) {
        m_name->setText(user->strRealName);
        m_phone->setText(user->strPhoneNumber);
    }
    // Coming back from the confirmation shows what was typed.
    if (m_book && !m_book->strTitle.isEmpty())
        m_topic->setText(m_book->strTitle);
    // Taken after the filling in, so that the user's name and phone, or a topic brought back, do
    // not count as edits in backForePage().
    m_openedTexts = texts();
    textFieldEditingChanged();
    place();
}

void MeetingBookingFormViewController::place()
{
    // A resize can arrive before viewDidLoad() has built anything.
    if (!m_container)
        return;
    const int w = width();
    m_container->setGeometry(0, 12, w, 4 * 48 + 60);
    const QList<QWidget *> inputs{m_topic, m_name, m_phone, m_remark};
    int y = 0;
    for (int i = 0; i < inputs.size(); ++i) {
        // The rows start at 0, 48, 96 and 144; the remark's is 100 high, so y ends at 244, the
        // height the container gets at the end.
        const int h = i == 3 ? 100 : 48;
        m_captions.at(i)->setGeometry(15, y, 60, 48);
        if (auto *star = m_captions.at(i)->findChild<QWidget *>(QStringLiteral("star")))
            star->setGeometry(0, 0, 10, 48);
        // At a width of 375 an input runs from 80 to 360, leaving 15 on the right. The remark sits
        // 10 lower and is 80 high, which leaves 10 free above and below it.
        inputs.at(i)->setGeometry(80, y + (i == 3 ? 10 : 0), w - 95, i == 3 ? h - 20 : h);
        y += h;
        // The line takes the last pixel row of its own row, y 47 for the topic.
        if (i < m_lines.size())
            m_lines.at(i)->setGeometry(15, y - 1, w - 15, 1);
    }
    m_container->resize(w, y);
}

void MeetingBookingFormViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    place();
}

void MeetingBookingFormViewController::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the inputs closes the keyboard.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    CommonViewController::mousePressEvent(event);
}

// The null checks come first, so this may be called before the view is loaded or without a record;
// the answer is then false.
bool MeetingBookingFormViewController::canFinish() const
{
    return m_topic && m_book && !MeetingBookDetailModel::isReserving(m_book.get()) &&
           MeetingBookingForm::canFinish(m_topic->text(), m_name->text(), m_phone->text());
}

// Both the opening snapshot and the later comparison come from here, so the order of the texts
// must be the same for both. Needs the widgets of viewDidLoad().
QStringList MeetingBookingFormViewController::texts() const
{
    return {m_topic->text(), m_name->text(), m_phone->text(), m_remark->toPlainText()};
}

void MeetingBookingFormViewController::backForePage()
{
    // With a booking in flight nothing counts as edited, whatever the fields hold. The snapshot is
    // not renewed on "完成", so a topic typed and already confirmed still differs from it on the way
    // back.
    const bool edited =
        m_topic && !(m_book && MeetingBookDetailModel::isReserving(m_book.get())) && texts() != m_openedTexts;
    // A refusal keeps the form open with its texts.
    if (!Common::mayDropEdits(edited, this))
        return;
    CommonViewController::backForePage();
}

// The observer lives from the constructor on, so a notice may come before the button exists.
void MeetingBookingFormViewController::textFieldEditingChanged()
{
    if (rightBtnItem())
        rightBtnItem()->setEnabled(canFinish());
}

void MeetingBookingFormViewController::righBarClick()
{
    // Checked again because this method is public and can be called without the button.
    if (!canFinish())
        return;
    // A topic of three spaces passes canFinish(), being not empty, and is stopped here before
    // anything is written.
    const QString refusal = MeetingBookingForm::topicRefusal(m_topic->text());
    if (!refusal.isEmpty()) {
        Common::tipAlert(refusal);
        return;
    }
    // Leaving the form without coming this far keeps the record's earlier texts.
    MeetingBookingForm::write(*m_book, m_topic->text(), m_name->text(), m_phone->text(),
                              m_remark->toPlainText());
    auto *detail = new MeetingBookDetailViewController;
    // The confirmation gets the same record, and by that record the form later recognises the end
    // of its reservation.
    detail->setBook(m_book);
    navigationController()->pushViewController(detail, true);
}

} // namespace kerav
