/*
 * Adds a time row and a place row to the shared message form and sets the time through a picker at
 * the bottom, made of a date wheel and a separate time wheel. A tap on the time row loads the
 * model's time into both wheels and opens the picker. Done joins the wheels into one date-time,
 * stores it in the model and shows the model's text in the field, while the place reaches the
 * model as it is typed. Focus in a text field or a press elsewhere closes the picker.
 */
#include "message/compose/PublishScheduleViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/compose/TimeWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"

#include <QEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace kerav {

namespace {

constexpr double kPickerHeight = 260;

double screenWidth()
{
    return kScreenWidth > 0 ? kScreenWidth : 320;
}

double screenHeight()
{
    return kScreenHeight > 0 ? kScreenHeight : 568;
}

} // namespace

PublishScheduleViewController::PublishScheduleViewController(QWidget *parent)
    : MessageComposeViewController(new PublishScheduleModel, parent)
{
    // The cast is unchecked and relies on composeModel() returning the PublishScheduleModel handed
    // to the base above.
    m_model = static_cast<PublishScheduleModel *>(composeModel());
}

void PublishScheduleViewController::buildBelowBody(QWidget *content)
{
    const double W = screenWidth();
    const Look &colors = formLook();
    // The new line edit goes back through field, the row through the return value. Rows are built
    // at y 0 and get their real place in layoutBelowBody.
    const auto makeRow = [&](const QString &title, QLineEdit **field, const char *name) {
        QWidget *row = Views::makeView(content, QRectF(0, 0, W, kRowHeight), colors.scroll);
        auto *label = new Label(title, row);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(17);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colors.text);
        palette.setColor(QPalette::Text, colors.text);
        palette.setColor(QPalette::PlaceholderText, colors.placeholder);
        palette.setColor(QPalette::Base, FixedColors::kClear);
        label->setPalette(palette);
        Views::setFrame(label, QRectF(10, 0, kValueLeft - 10, kRowHeight));
        *field = new QLineEdit(row);
        (*field)->setObjectName(QString::fromLatin1(name));
        (*field)->setFrame(false);
        (*field)->setFont(font);
        (*field)->setPalette(palette);
        // The right edge falls at W - 10 whatever kValueLeft is, so at 310 on a width of 320.
        Views::setFrame(*field, QRectF(kValueLeft - 2, 0, W - kValueLeft - 8, kRowHeight));
        addRowLine(row, kRowHeight - 0.5, W);
        return row;
    };
    m_timeRow = makeRow(QStringLiteral("时间:"), &txtDateTime, "txtDateTime");
    // Nothing carries typed text from this field to the model, so it changes through the picker
    // alone.
    txtDateTime->setReadOnly(true);
    // The button has the field's exact frame and lies over it, so a tap opens the picker instead
    // of reaching the field.
    btnDateTime = Utils::getTransparentButton(QRectF(kValueLeft - 2, 0, W - kValueLeft - 8, kRowHeight), this,
                                              [this] { doSelectDate(); });
    btnDateTime->setParent(m_timeRow);
    btnDateTime->setObjectName(QStringLiteral("btnDateTime"));
    btnDateTime->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")),
                                    Button::Highlighted);
    // Giving a QWidget a new parent hides it, so it has to be shown again.
    btnDateTime->show();
    m_placeRow = makeRow(QStringLiteral("地点:"), &txtPlace, "txtPlace");
    // The place is words, drawn higher than the label's; the time is digits
    // alone, already on the label's line.
    putOnLabelLine(txtPlace, QStringLiteral("地点:"), kRowHeight);
    txtPlace->setMaxLength(100);
    connect(txtPlace, &QLineEdit::textChanged, m_model, &PublishScheduleModel::setPlace);
    connect(txtPlace, &QLineEdit::returnPressed, txtPlace, &QWidget::clearFocus);
    // These fields close the picker when they gain focus. The time field is left out, as its
    // button opens the picker.
    for (QWidget *field : {static_cast<QWidget *>(subjectField()), static_cast<QWidget *>(txtPlace),
                           static_cast<QWidget *>(bodyField())})
        field->installEventFilter(this);

    // The picker belongs to the screen and not to the scrolled content, so it stays put while the
    // form scrolls. Its top starts at the screen's bottom edge.
    pickerDateTime = new CustomDatePicker(QRectF(0, screenHeight(), W, kPickerHeight), this, this);
    pickerDateTime->setObjectName(QStringLiteral("pickerDateTime"));
    // The date's three columns take the width their chosen rows need at the
    // wheel's larger size ("2026年" the widest), the hour and minute the rest.
    constexpr double kDateShare = 0.65;
    Views::setFrame(pickerDateTime->pickerView, QRectF(0, 44, W * kDateShare, 216));
    timeWheel = new TimeWheel(pickerDateTime);
    // On a width of 320 the date gets 208 points and the time 112. The 44 above and the 216 of the
    // wheels add up to kPickerHeight.
    Views::setFrame(timeWheel, QRectF(W * kDateShare, 44, W * (1 - kDateShare), 216));
    timeWheel->setAutoFillBackground(true);
    Views::setBackgroundColor(timeWheel, Views::backgroundColor(pickerDateTime->pickerView));
    timeWheel->setTextColor(pickerDateTime->pickerView->textColor());
    // The wheels start at the present moment, but the model's time stays empty until Done.
    const QDateTime now = QDateTime::currentDateTime();
    pickerDateTime->pickerView->setDate(now.date());
    timeWheel->setTime(now.time());
    pickerDateTime->hide();
}

double PublishScheduleViewController::layoutBelowBody(double y)
{
    const double W = screenWidth();
    Views::setFrame(m_timeRow, QRectF(0, y, W, kRowHeight));
    Views::setFrame(m_placeRow, QRectF(0, y + kRowHeight, W, kRowHeight));
    // The picker's height is added below the rows, so that the form can scroll them clear of the
    // open picker.
    return y + 2 * kRowHeight + kPickerHeight;
}

void PublishScheduleViewController::showPicker(bool shown)
{
    m_pickerShown = shown;
    const double W = screenWidth();
    const double H = screenHeight();
    pickerDateTime->setVisible(shown);
    Sheets::setOpen(pickerDateTime, shown, [this] { cancelDatePickerButtonClick(pickerDateTime); });
    // On a height of 568 the top is at 308 when open and at 568 when closed.
    Views::setFrame(pickerDateTime, QRectF(0, shown ? H - kPickerHeight : H, W, kPickerHeight));
    if (shown)
        pickerDateTime->raise();
}

// rowTop is compared with the form's content offset, so it must be measured in the scrolled
// content.
void PublishScheduleViewController::keepInView(double rowTop)
{
    const double visible = screenHeight() - NAV_BAR_HEIGHT;
    const double target = PublishScheduleModel::offsetForRow(rowTop, form()->contentOffset().y(), visible);
    // A row that needs no scrolling yields -1, which leaves the offset alone.
    if (target >= 0)
        form()->setContentOffset(QPointF(0, target), true);
}

void PublishScheduleViewController::doSelectDate()
{
    keepInView(Views::frame(m_timeRow).y());
    if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
        focused->clearFocus();
    // A stored time resets both wheels, undoing any turn that was cancelled before. Without a
    // valid one they stay where they were last left.
    if (const QDateTime time = m_model->time(); time.isValid()) {
        pickerDateTime->pickerView->setDate(time.date(), true);
        timeWheel->setTime(time.time(), true);
    }
    showPicker(true);
}

void PublishScheduleViewController::doneDatePickerButtonClick(CustomDatePicker *)
{
    showPicker(false);
    // The format ends at minutes, so seconds from the wheel are dropped. The field is then filled
    // from the model, and both hold the same text.
    m_model->chooseTime(QDateTime(pickerDateTime->pickerView->date(), timeWheel->time()));
    txtDateTime->setText(m_model->timeText());
}

void PublishScheduleViewController::cancelDatePickerButtonClick(CustomDatePicker *)
{
    showPicker(false);
}

void PublishScheduleViewController::doSendDraft()
{
    m_model->send(QStringLiteral("D"));
}

bool PublishScheduleViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Focus in the body also closes the picker but causes no scrolling here.
    if (event->type() == QEvent::FocusIn) {
        showPicker(false);
        // The subject field's own frame is relative to its row, so the row's frame supplies the
        // position.
        if (watched == subjectField())
            keepInView(Views::frame(subjectField()->parentWidget()).y());
        else if (watched == txtPlace)
            keepInView(Views::frame(m_placeRow).y());
    }
    return MessageComposeViewController::eventFilter(watched, event);
}

void PublishScheduleViewController::mousePressEvent(QMouseEvent *event)
{
    // A touch outside the fields ends editing and puts the picker away.
    if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
        focused->clearFocus();
    showPicker(false);
    MessageComposeViewController::mousePressEvent(event);
}

} // namespace kerav
