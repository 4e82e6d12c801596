/*
 * Builds two choosers that slide up over a window, one for a day and one for a set of devices.
 * Showing moves the chooser into the window, hands Sheets a cancel action, parks the panel below
 * the bottom edge and animates it up. Dismissing tells Sheets, slides the panel down and then
 * hides the widget, which stays alive for the next use. Confirming emits the choice and then
 * dismisses, while cancelling emits nothing. In both classes place() sets the layout, as the start
 * of a slide and again on a resize.
 */
#include "meeting/search/MeetingChoosers.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextCharFormat>

namespace kerav {

namespace {

Button *filledButton(QWidget *parent, const QString &title)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    Common::stylePrimaryButton(button);
    button->setTitleColor(QColor(236, 236, 236), Button::Highlighted);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setFont(font);
    return button;
}

// No start value is set, so the slide begins at the geometry the panel has now, and callers must
// position it first. The panel owns the animation, which deletes itself when it stops. Starting a
// slide while another runs on the same panel stops the older one without its finished signal, so
// reopening during a dismissal is not followed by the late hide().
void slide(QWidget *panel, const QRect &to, std::function<void()> done = {})
{
    auto *animation = new QPropertyAnimation(panel, "geometry", panel);
    animation->setDuration(200);
    animation->setEndValue(to);
    if (done)
        QObject::connect(animation, &QPropertyAnimation::finished, panel, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Draws each day by whether it may be booked: the platform's calendar would
// give every day of the months around the shown one the same disabled grey,
// the past ones of the month before as well as the bookable ones after.
class BookingCalendar : public QCalendarWidget
{
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    // Replaces the platform's cell painting entirely, so background, circle and number are all
    // drawn here. The save and restore pair keeps the pen, brush and render hint from leaking into
    // whatever is painted next.
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override
    {
        painter->save();
        painter->fillRect(rect, skin("other_other_color"));
        QColor text = MeetingCalendarView::dayColor(date, QDate::currentDate());
        if (date == selectedDate()) {
            // The circle fits the shorter side less 4 pixels. A cell 41 wide and 38 high gives a
            // side of 34; its centre column is 20, so the circle runs from 3.5 to 37.5 and leaves
            // 3.5 on both sides. Without the added half pixel it would sit to the left.
            const double side = std::min(rect.width(), rect.height()) - 4;
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Common::primaryButtonColor());
            painter->drawEllipse(
                QRectF(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side, side));
            // Overrides the colour from dayColor(), so a selected today is not drawn in the accent
            // on top of the fill.
            text = FixedColors::kOnFill;
        }
        painter->setPen(text);
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }
};

// setParent() hides a widget, so show() must come after it, and raise() lifts the chooser above
// the window's other children. From here on the window owns the chooser and deletes it along with
// itself.
void cover(QWidget *chooser, QWidget *window)
{
    chooser->setParent(window);
    chooser->setGeometry(window->rect());
    chooser->show();
    chooser->raise();
}

} // namespace

MeetingCalendarView::MeetingCalendarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeetingCalendarView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MeetingCalendarView { background: %1; }")
                      .arg(FixedColors::css(FixedColors::shade(128))));
    m_cancel = new Button(this);
    m_cancel->setObjectName(QStringLiteral("MeetingCalendarCancel"));
    m_panel = Views::makeView(this, QRectF(), skin("other_other_color"));
    m_calendar = new BookingCalendar(m_panel);
    m_calendar->setObjectName(QStringLiteral("MeetingCalendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    const QDate today = QDate::currentDate();
    // The range limits both the selectable days and the pages showMonth() lets the user turn to.
    // addMonths() clamps to the end of a shorter month, so from 31 January the last day is 28 or
    // 29 February.
    m_calendar->setMinimumDate(today);
    m_calendar->setMaximumDate(today.addMonths(1));
    m_calendar->setSelectedDate(today);
    m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // The month is named and turned by the panel's own header, not by the
    // platform's navigation bar.
    m_calendar->setNavigationBarVisible(false);
    m_header = new QWidget(m_panel);
    m_month = new Label(m_header);
    m_month->setObjectName(QStringLiteral("MeetingCalendarMonth"));
    m_month->setAlignment(Qt::AlignCenter);
    QFont monthFont = m_month->font();
    monthFont.setPixelSize(16);
    monthFont.setBold(true);
    m_month->setFont(monthFont);
    QPalette monthPalette = m_month->palette();
    monthPalette.setColor(QPalette::WindowText, skin("date_text"));
    m_month->setPalette(monthPalette);
    const auto turner = [this](const QString &name, const QString &glyph) {
        auto *button = new Button(m_header);
        button->setObjectName(name);
        button->setTitle(glyph);
        QFont font = button->font();
        font.setPixelSize(26);
        button->setFont(font);
        button->setTitleColor(SkinManage::accentColor());
        button->setTitleColor(skin("date_title"), Button::Disabled);
        return button;
    };
    m_previous = turner(QStringLiteral("MeetingCalendarPrevious"), QStringLiteral("‹"));
    m_next = turner(QStringLiteral("MeetingCalendarNext"), QStringLiteral("›"));
    connect(m_previous, &Button::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_next, &Button::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    // The page can also turn without the header's buttons, for instance when the selection moves
    // into the other month. Listening to the calendar itself keeps the title and the turners in
    // step in either case.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { showMonth(); });
    QTextCharFormat dayFormat;
    dayFormat.setForeground(skin("date_text"));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, dayFormat);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, dayFormat);
    m_calendar->setHeaderTextFormat(dayFormat);
    m_calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QAbstractItemView { selection-background-color: "
                       "%3; selection-color: white; color: %1; background: %2;"
                       " alternate-background-color: %2; }")
            .arg(skin("date_text").name(), skin("other_other_color").name(),
                 Common::primaryButtonColor().name()));
    auto *line = Views::makeView(m_panel, QRectF(), skin("meetingview_sep_color"));
    line->setObjectName(QStringLiteral("MeetingCalendarLine"));
    m_done = filledButton(m_panel, QStringLiteral("确定"));
    m_done->setObjectName(QStringLiteral("MeetingCalendarDone"));
    // Confirming without touching a day reports this value, the day of construction. The handlers
    // below swap the date and keep the time, so the time of day stays that of construction too.
    m_dateChoosed = QDateTime::currentDateTime();
    // A click on the day already selected causes no selectionChanged, and a selection made by
    // keyboard or by setSelectedDate() causes no clicked. The two connections together cover both,
    // and it does no harm when both fire for one click.
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this](const QDate &day) { m_dateChoosed = QDateTime(day, m_dateChoosed.time()); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { m_dateChoosed = QDateTime(m_calendar->selectedDate(), m_dateChoosed.time()); });
    connect(m_done, &Button::clicked, this, [this] {
        emit completedChooseDate(m_dateChoosed);
        dismissWithAnimation();
    });
    connect(m_cancel, &Button::clicked, this, &MeetingCalendarView::dismissWithAnimation);
    // The first page was set before currentPageChanged was connected, so the title and the turners
    // need this one call by hand.
    showMonth();
    // An explicit hide() keeps the chooser from appearing together with its parent; cover() shows
    // it when it is wanted.
    hide();
}

// Today is tested first because it also lies outside the strict "after today" test below. With
// today at 31 January 2025 the last day in the text colour is 28 February; 1 March and 30 January
// are both greyed.
QColor MeetingCalendarView::dayColor(const QDate &day, const QDate &today)
{
    if (day == today)
        return SkinManage::accentColor();
    return day > today && day <= today.addMonths(1) ? skin("date_text") : skin("date_title");
}

// Each turner is enabled when the neighbouring month holds at least one day of the range. With
// today at 20 May the range ends on 20 June: on the May page 1 May is not after the minimum, so
// only the next button works, and on the June page 1 July is past the maximum, so only the
// previous one does.
void MeetingCalendarView::showMonth()
{
    const int year = m_calendar->yearShown();
    const int month = m_calendar->monthShown();
    m_month->setText(QStringLiteral("%1年%2月").arg(year).arg(month));
    const QDate first(year, month, 1);
    m_previous->setEnabled(first > m_calendar->minimumDate());
    m_next->setEnabled(first.addMonths(1) <= m_calendar->maximumDate());
}

void MeetingCalendarView::showWithAnimation(QWidget *window)
{
    // The order counts: cover() gives the widget the window's size, place(false) uses that size to
    // park the panel just below the edge, and the slide starts from there. The action given to
    // Sheets clicks the cancel button, so it takes the same way out as the user's own click.
    cover(this, window);
    Sheets::opened(this, [this] { m_cancel->click(); });
    place(false);
    // This must stay the same formula as in place(), or the panel would jump to another height on
    // the next resize.
    const double contentHeight = width() * 333.0 / 320 + 76;
    slide(m_panel, QRect(0, int(height() - contentHeight), width(), int(contentHeight)));
}

void MeetingCalendarView::dismissWithAnimation()
{
    Sheets::closed(this);
    // Hiding waits for the end of the slide; done at once, it would take the panel away before it
    // moved.
    slide(m_panel, QRect(0, height(), width(), m_panel->height()), [this] { hide(); });
}

void MeetingCalendarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A panel whose top lies above the widget's new bottom edge counts as shown and goes to its
    // open position; otherwise it is parked at the new height.
    place(m_panel->y() < height());
}

void MeetingCalendarView::place(bool shown)
{
    // The height follows the width, plus a strip of 76 for the line and the button. At 320 by 568
    // it is 333 + 76 = 409: the open panel starts at y 159, the calendar takes 289 below the 44 of
    // the header, the line lies at 333 and the button from 346 to 396, with 13 left beneath it.
    const double contentHeight = width() * 333.0 / 320 + 76;
    m_panel->setGeometry(0, shown ? int(height() - contentHeight) : height(), width(), int(contentHeight));
    // The cancel area ends where the open panel begins, so a click on the panel does not cancel.
    m_cancel->setGeometry(0, 0, width(), int(height() - contentHeight));
    m_header->setGeometry(0, 0, width(), int(kHeaderHeight));
    m_previous->setGeometry(0, 0, 50, int(kHeaderHeight));
    m_next->setGeometry(width() - 50, 0, 50, int(kHeaderHeight));
    m_month->setGeometry(50, 0, width() - 100, int(kHeaderHeight));
    m_calendar->setGeometry(0, int(kHeaderHeight), width(), int(contentHeight - 76 - kHeaderHeight));
    // The line has no member of its own and is found by its object name, which must match the one
    // set in the constructor.
    if (auto *line = m_panel->findChild<QWidget *>(QStringLiteral("MeetingCalendarLine")))
        line->setGeometry(0, int(contentHeight - 76), width(), 1);
    m_done->setGeometry(12, int(contentHeight - 76 + 13), width() - 24, 50);
}

MeetingDeviceView::MeetingDeviceView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeetingDeviceView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MeetingDeviceView { background: %1; }")
                      .arg(FixedColors::css(FixedColors::shade(128))));
    const QStringList names = MeetingTime::deviceNames();
    // Holds the last confirmed choice, while the buttons hold the current one. Both use the order
    // of deviceNames(), with index i under tag 101 + i.
    m_checked = QList<bool>(names.size(), false);
    // Made before the panel, so it lies beneath it in the stacking order. It fills the whole
    // widget, and clicks outside the panel land here and cancel.
    auto *backdrop = new Button(this);
    backdrop->setObjectName(QStringLiteral("MeetingDeviceBackdrop"));
    connect(backdrop, &Button::clicked, this, [this] { buttonAction(100); });
    m_panel = Views::makeView(this, QRectF(), skin("other_other_color"));
    auto *caption = new Label(QStringLiteral("选择设备"), m_panel);
    caption->setObjectName(QStringLiteral("MeetingDeviceCaption"));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, skin("Tab_Item_Color"));
    caption->setPalette(palette);
    m_lblDevice = new Label(m_panel);
    m_lblDevice->setPalette(palette);
    m_lblDevice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new Button(m_panel);
        Views::setTag(button, 101 + i);
        button->setTitle(names.at(i));
        button->setTitleColor(skin("date_text"));
        button->setTitleColor(FixedColors::kOnFill, Button::Selected);
        button->setBackgroundColor(skin("deveice_btnColor"));
        button->setBackgroundColor(Common::primaryButtonColor(), Button::Selected);
        button->setCornerRadius(4);
        connect(button, &Button::clicked, this, [this, i] { buttonAction(101 + i); });
        m_buttons << button;
    }
    m_cancel = new Button(m_panel);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(skin("date_text"));
    m_cancel->setBackgroundColor(skin("deveice_btnColor"));
    m_cancel->setCornerRadius(5);
    connect(m_cancel, &Button::clicked, this, [this] { buttonAction(100); });
    m_confirm = filledButton(m_panel, QStringLiteral("确定"));
    connect(m_confirm, &Button::clicked, this, [this] { buttonAction(106); });
    hide();
}

QList<bool> MeetingDeviceView::selected() const
{
    QList<bool> out;
    for (Button *button : m_buttons)
        out << button->isSelected();
    return out;
}

// Cancelling leaves the buttons as they were toggled; this call brings them back to m_checked. The
// label comes last because its text is read from the buttons, not from m_checked.
void MeetingDeviceView::refreshView()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setSelected(m_checked.value(i));
    m_lblDevice->setText(getDeviceString());
}

QString MeetingDeviceView::getDeviceString() const
{
    return MeetingTime::deviceText(selected());
}

// Answers null for a tag outside 100 to 106, and also for a device tag that has no button.
Button *MeetingDeviceView::button(int tag) const
{
    if (tag >= 101 && tag <= 105)
        return m_buttons.value(tag - 101);
    return tag == 100 ? m_cancel : tag == 106 ? m_confirm : nullptr;
}

QString MeetingDeviceView::deviceLabelText() const
{
    return m_lblDevice->text();
}

// The backdrop, the cancel button and the action held by Sheets all arrive here as 100, so there
// is one way to cancel.
void MeetingDeviceView::buttonAction(int tag)
{
    if (tag == 100) {
        dismissWithAnimation();
    } else if (tag >= 101 && tag <= 105) {
        // at() does not tolerate a missing index, so deviceNames() has to supply a name for each
        // tag up to 105.
        Button *button = m_buttons.at(tag - 101);
        button->setSelected(!button->isSelected());
        m_lblDevice->setText(getDeviceString());
    } else if (tag == 106) {
        // The one place that changes m_checked after construction. The label was rewritten at the
        // last toggle or refresh, so the names sent go with the mask.
        m_checked = selected();
        emit completedChooseDevice(MeetingTime::deviceMask(m_checked), m_lblDevice->text());
        dismissWithAnimation();
    }
}

void MeetingDeviceView::showWithAnimation(QWidget *window)
{
    cover(this, window);
    Sheets::opened(this, [this] { buttonAction(100); });
    // As in the calendar, the panel has to be parked after cover() has set the size and before the
    // slide reads its start position.
    place(false);
    slide(m_panel, QRect(0, height() - 320, width(), 320));
}

void MeetingDeviceView::dismissWithAnimation()
{
    Sheets::closed(this);
    slide(m_panel, QRect(0, height(), width(), 320), [this] { hide(); });
}

void MeetingDeviceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(m_panel->y() < height());
}

void MeetingDeviceView::place(bool shown)
{
    if (auto *backdrop = findChild<QWidget *>(QStringLiteral("MeetingDeviceBackdrop")))
        backdrop->setGeometry(rect());
    m_panel->setGeometry(0, shown ? height() - 320 : height(), width(), 320);
    if (auto *caption = m_panel->findChild<QWidget *>(QStringLiteral("MeetingDeviceCaption")))
        caption->setGeometry(15, 12, 90, 30);
    m_lblDevice->setGeometry(105, 12, width() - 120, 30);
    // Three columns with four gaps of 15. At a width of 320 the integer division gives 86, so the
    // columns start at 15, 116 and 217; index 3 opens the second row at y 120.
    const int buttonWidth = (width() - 15 * 4) / 3;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(15 + (i % 3) * (buttonWidth + 15), 60 + (i / 3) * 60, buttonWidth, 44);
    Common::fitButtonTitles(m_buttons);
    // Two equal buttons with three gaps of 12. At 320 each is 142 wide: cancel runs from 12 to 154
    // and confirm from 166 to 308.
    const int half = (width() - 36) / 2;
    m_cancel->setGeometry(12, 320 - 63, half, 50);
    m_confirm->setGeometry(24 + half, 320 - 63, half, 50);
}

} // namespace kerav
