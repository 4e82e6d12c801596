/*
 * Builds the two overlays of a booking: one shows who holds a half hour and can ask to cancel it,
 * the other collects the topic, name, phone and remark. Both lay out a white card by hand in their
 * constructor and report through the block they were given, passing themselves along. Reporting
 * does not close either of them, so that is up to the block. The card heights follow from the
 * pieces stacked on them, so a new row or button has to enter those sums as well.
 */
#include "meeting/booking/MeetBookPopups.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookingForm.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/views/CommonViews.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace kerav {

namespace {

void dim(QWidget *view)
{
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(
        QStringLiteral("%1 { background: %2; }")
            .arg(QString::fromLatin1(view->metaObject()->className()).section(QLatin1String("::"), -1),
                 FixedColors::css(FixedColors::shade(102))));
}

// Gives a wrapped label its final size at once, so the caller can stack the next one by height().
// The text is measured at the given width with 10000 as a practically unlimited height, and the
// result is at least 15, so an empty text still takes a line.
Label *textLabel(QWidget *parent, const QString &text, double width)
{
    auto *label = new Label(text, parent);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(98, 98, 98));
    label->setPalette(palette);
    const double h = qMax(15.0, std::ceil(Common::getStringSize(text, font, QSizeF(width, 10000)).height()));
    label->resize(int(width), int(h));
    return label;
}

} // namespace

// The book is read right away and must not be null. It is also kept, so the cancel block later
// gets the same object.
MeetBookPopupInfo::MeetBookPopupInfo(const QRect &frame, const std::shared_ptr<MeetingBookVo> &book,
                                     CancelBlock block, QWidget *parent)
    : QWidget(parent), m_book(book), m_block(std::move(block))
{
    setGeometry(frame);
    dim(this);
    const double w = frame.width();
    // The card starts without a size and gets its geometry last, when the heights of both texts
    // are known.
    m_card = Views::makeView(this, QRectF(), Qt::white);
    m_card->setObjectName(QStringLiteral("MeetBookPopupCard"));
    m_name = new Label(m_card);
    // Plain text with formats: the booker's name dark, the rest light.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(nameText(*book));
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(15);
    m_name->setFont(nameFont);
    m_name->setGeometry(17, 7, int(w - 145), 38);
    // State 2 is the current user's own slot, the one case with a cancel button; otherwise
    // cancelButton() stays null.
    if (book->nState == 2) {
        m_cancel = new Button(m_card);
        m_cancel->setTitle(QStringLiteral("取消预订"));
        m_cancel->setTitleColor(FixedColors::kOnFill);
        m_cancel->setBackgroundColor(QColor(153, 153, 153));
        m_cancel->setCornerRadius(4);
        m_cancel->setGeometry(int(w - 123), 12, 70, 26);
        connect(m_cancel, &Button::clicked, this, &MeetBookPopupInfo::cancelBookMeeting);
    }
    Views::makeView(m_card, QRectF(17, 45, w - 70, 1), QColor(109, 202, 0));
    Label *title = textLabel(m_card, QStringLiteral("主题：") + book->strTitle, w - 70);
    title->move(17, 58);
    Label *remark = textLabel(m_card, QStringLiteral("备注：") + book->strRemark, w - 70);
    // Placed by the title's measured height, so a topic that wraps pushes the remark down.
    remark->move(17, 58 + title->height() + 10);
    // With a title 15 high and a remark 30 high the card is 58 + 15 + 10 + 30 + 17 = 130 high.
    m_card->setGeometry(18, 64 + 110, int(w - 36), 58 + title->height() + 10 + remark->height() + 17);
}

QString MeetBookPopupInfo::nameText(const MeetingBookVo &book)
{
    // State 0 is a disabled slot and names nobody; the other states take the holder's name.
    return book.nState != 0 ? book.strUserName + QStringLiteral(" 已预订") : QStringLiteral("不可预订");
}

// Asks before anything is cancelled. Button index 1 is taken as the confirmation and hands the
// popup and its book to the block; another answer leaves the booking alone. The popup stays open
// either way.
void MeetBookPopupInfo::cancelBookMeeting()
{
    auto *alert = new AlertView(QString(), QStringLiteral("你确认要取消该会议预订？"), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("确认")});
    // The popup may be deleted while the question is open; the guarded pointer keeps a late answer
    // from touching it.
    QPointer<MeetBookPopupInfo> self(this);
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (self && index == 1 && self->m_block)
            self->m_block(self, self->m_book);
    });
    alert->show(window());
}

void MeetBookPopupInfo::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Deletion waits for the event loop, because the widget is still inside its own event handler.
    deleteLater();
}

MeetBookRemarkView::MeetBookRemarkView(const QRect &frame, ResultBlock block, QWidget *parent)
    : QWidget(parent), m_block(std::move(block))
{
    setGeometry(frame);
    dim(this);
    constexpr int cardWidth = 290;
    auto *card = Views::makeView(this, QRectF(), Qt::white);
    const auto user = Common::getCurrentUserVo();
    // Places a caption and its input and returns the y of the next row: y 20 with height 28 gives
    // 20 + 28 + 10 = 58. The star of a required input sits in the 20 pixels right of it.
    const auto row = [card](const char *caption, int y, int height, QWidget *input, bool star) {
        auto *label = new Label(QString::fromUtf8(caption), card);
        label->setGeometry(10, y, 40, 28);
        input->setParent(card);
        input->setGeometry(50, y, cardWidth - 70, height);
        input->setStyleSheet(QStringLiteral("border: 0.5px solid rgb(204,204,204); border-radius: 5px;"));
        if (star) {
            auto *mark = new Label(QStringLiteral("*"), card);
            QPalette palette = mark->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            mark->setPalette(palette);
            mark->setAlignment(Qt::AlignCenter);
            mark->setGeometry(50 + cardWidth - 70, y, 20, height);
        }
        return y + height + 10;
    };
    // The inputs are made without a parent; row() hands them to the card, which then owns them.
    m_topic = new QLineEdit;
    // Name and phone start with the current user's data, or empty when there is no user, and can
    // be edited.
    m_name = new QLineEdit(user ? user->strRealName : QString());
    m_contact = new QLineEdit(user ? user->strPhoneNumber : QString());
    m_contact->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_remark = new QPlainTextEdit;
    int y = row("主题", 20, 28, m_topic, true);
    y = row("姓名", y, 28, m_name, true);
    y = row("电话", y, 28, m_contact, true);
    // The gap after the last row is taken back, so y is the bottom of the remark: 134 + 45 + 10 -
    // 10 = 179. The card then becomes 179 + 17 + 36 + 17 = 249 high.
    y = row("备注", y, 45, m_remark, false) - 10;
    auto *cancel = new Button(card);
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleColor(FixedColors::kOnFill);
    cancel->setBackgroundColor(QColor(153, 153, 153));
    cancel->setCornerRadius(4);
    // Two buttons of 90 with a gap of 20 make a group of 200, centred on the card: they start at x
    // 45 and 155.
    cancel->setGeometry((cardWidth - 200) / 2, y + 17, 90, 36);
    connect(cancel, &Button::clicked, this, [this] { verifyAction(false); });
    auto *confirm = new Button(card);
    confirm->setTitle(QStringLiteral("确认"));
    Common::stylePrimaryButton(confirm);
    confirm->setGeometry((cardWidth - 200) / 2 + 110, y + 17, 90, 36);
    connect(confirm, &Button::clicked, this, [this] { verifyAction(true); });
    card->setGeometry((frame.width() - cardWidth) / 2, 60, cardWidth, y + 17 + 36 + 17);
}

// Checks in the order of the fields and stops at the first refusal, so one message shows at a
// time. The topic's rule belongs to MeetingBookingForm; the remark is optional and not looked at.
QString MeetBookRemarkView::missing(const QString &topic, const QString &name, const QString &contact)
{
    if (const QString refusal = MeetingBookingForm::topicRefusal(topic); !refusal.isEmpty())
        return refusal;
    if (name.isEmpty())
        return QStringLiteral("姓名不能为空");
    if (contact.isEmpty())
        return QStringLiteral("电话不能为空");
    return {};
}

// Cancelling skips the checks and reports empty texts. A refused confirmation shows its message
// and does not call the block, so the view stays with its inputs for another try.
void MeetBookRemarkView::verifyAction(bool confirm)
{
    if (!confirm) {
        if (m_block)
            m_block(this, false, {}, {}, {}, {});
        return;
    }
    const QString message = missing(m_topic->text(), m_name->text(), m_contact->text());
    if (!message.isEmpty()) {
        Common::tipAlert(message);
        return;
    }
    if (m_block)
        m_block(this, true, m_topic->text(), m_name->text(), m_contact->text(), m_remark->toPlainText());
}

void MeetBookRemarkView::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the card closes the keyboard; the view stays.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    // An accepted press does not travel on to the parent widget.
    event->accept();
}

} // namespace kerav
