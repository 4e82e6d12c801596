/*
 * Puts the booking dial on screen by joining the wheel, four text lines, a button and a click
 * timer to one MeetingDialWheelModel. Decisions stay in the model: a press goes straight to its
 * press(), and its changed signal runs refreshView(), which reads centre() afresh and rewrites
 * labels and button from it. place() then sets the positions around a fixed centre point.
 * setStrBookDate clears the booked slots, so the date has to be given before the day's slots.
 */
#include "meeting/dial/MeetingDialView.h"

#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "meeting/dial/CDCircle.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/dial/MeetingTipLabel.h"
#include "platform/RepeatingTimer.h"
#include "platform/SystemSound.h"
#include "platform/ui/Button.h"

#include <QPainter>

namespace kerav {

namespace {

const QColor kOff(214, 213, 213);

QFont named(const char *name, double size)
{
    return Common::fontWithName(QString::fromLatin1(name), size);
}

} // namespace

// The labels and the button are built before changed is connected, since refreshBookRecord further
// down fires it at once and refreshView uses them all.
MeetingDialView::MeetingDialView(QWidget *parent)
    : QWidget(parent), m_model(new MeetingDialWheelModel(this)), m_timer(RepeatingTimer::create(this))
{
    setObjectName(QStringLiteral("MeetingDialView"));
    setAutoFillBackground(false);
    m_wheel = new CDCircle(m_model, 60, this);
    m_lblStatus = new MeetingTipLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("MeetingDialStatus"));
    QFont statusFont = font();
    statusFont.setPixelSize(18);
    m_lblStatus->setFonts(statusFont, statusFont);
    m_lblTime = new MeetingTipLabel(this);
    m_lblTime->setObjectName(QStringLiteral("MeetingDialTime"));
    m_lblTip = new MeetingTipLabel(this);
    m_lblTip->setObjectName(QStringLiteral("MeetingDialTip"));
    m_lblTipMore = new MeetingTipLabel(this);
    m_lblTipMore->setObjectName(QStringLiteral("MeetingDialTipMore"));

    m_button = new Button(Button::System, this);
    m_button->setObjectName(QStringLiteral("MeetingDialButton"));
    m_button->setFixedSize(97, 38);
    m_button->setCornerRadius(5);
    QFont buttonFont = font();
    buttonFont.setPixelSize(16);
    m_button->setFont(buttonFont);
    connect(m_button, &Button::clicked, m_model, &MeetingDialWheelModel::press);

    connect(m_model, &MeetingDialWheelModel::changed, this, [this] { refreshView(); });
    // press() has already set the model's angle to the current half hour when this arrives, so the
    // wheel has its target to animate to. ChoosingEnd needs nothing here: the click timer simply
    // runs on.
    connect(m_model, &MeetingDialWheelModel::dialViewStateChanged, this, [this](int status) {
        if (status == MeetingDialWheelModel::Done) {
            closeTimer();
        } else if (status == MeetingDialWheelModel::ChoosingStart) {
            m_wheel->animateToModel(300);
            startTimer();
        }
    });
    connect(m_timer, &RepeatingTimer::timeout, this, [this] {
        if (m_model->clickDue())
            SystemSound::play(QStringLiteral(":/sounds/meeting_click.wav"));
    });
    // Past and evening half hours are not free before the day has loaded.
    m_model->refreshBookRecord({});
    startTimer();
    resize(320, 424);
    refreshView();
}

MeetingDialView::~MeetingDialView() = default;

// The order matters. Both refreshBookRecord and currentTimeIndex read the date, so it goes in
// first. The empty record then drops slots of an earlier date, and the wheel is told last, once
// the model holds its new angle.
void MeetingDialView::setStrBookDate(const QString &date)
{
    m_model->setBookDate(date);
    m_model->refreshBookRecord({});
    m_model->setSegmentIndex(m_model->currentTimeIndex());
    m_wheel->showModelAngle();
}

// Replaces the whole day rather than adding to it. The centre is rewritten through changed, so if
// the start being chosen turns out to be booked, the button goes off without a drag.
void MeetingDialView::refreshBookRecord(const QHash<QString, std::shared_ptr<MeetingBookVo>> &bookedSlots)
{
    m_model->refreshBookRecord(bookedSlots);
}

QString MeetingDialView::getStartTimeString() const
{
    return m_model->startText();
}

QString MeetingDialView::getEndTimeString() const
{
    return m_model->endText();
}

// With a poll every 100 ms, a fast spin over several segments between two ticks gives one click.
void MeetingDialView::startTimer()
{
    m_timer->start(kClickPollMs);
}

void MeetingDialView::closeTimer()
{
    m_timer->stop();
}

QString MeetingDialView::statusText() const
{
    return m_lblStatus->text();
}

QString MeetingDialView::timeText() const
{
    return m_lblTime->text();
}

QString MeetingDialView::tipText() const
{
    return m_lblTip->text();
}

QString MeetingDialView::tipMoreText() const
{
    return m_lblTipMore->text();
}

// The height is fixed, so a taller widget gains room below and the dial stays put. The 320 wheel
// spans 74 to 394 of the 424 points.
QPointF MeetingDialView::centre() const
{
    return QPointF(width() / 2.0, 234);
}

void MeetingDialView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MeetingDialView::place()
{
    const QPointF c = centre();
    // dy is the offset of the view's middle from the dial's centre. At width 320 the status line
    // gets x 160 - 75 = 85 and y 234 - 65 - 15 = 154.
    const auto centred = [&c](QWidget *view, double w, double h, double dy) {
        view->setGeometry(int(c.x() - w / 2), int(c.y() + dy - h / 2), int(w), int(h));
    };
    centred(m_wheel, 320, 320, 0);
    centred(m_lblStatus, 150, 30, -65);
    centred(m_lblTime, 200, 30, -30);
    const MeetingDialWheelModel::Centre now = m_model->centre();
    // A booker's phone sits a little higher.
    centred(m_lblTip, 200, 30, now.booked ? -5 : 0);
    centred(m_lblTipMore, 200, 30, 17);
    centred(m_button, 97, 38, 60);
    // The wheel's square covers the centre, so the lines and the button are put above it;
    // otherwise the button would not get its clicks.
    for (QWidget *view : {static_cast<QWidget *>(m_lblStatus), static_cast<QWidget *>(m_lblTime),
                          static_cast<QWidget *>(m_lblTip), static_cast<QWidget *>(m_lblTipMore),
                          static_cast<QWidget *>(m_button)})
        view->raise();
}

void MeetingDialView::refreshView()
{
    const MeetingDialWheelModel::Centre now = m_model->centre();
    const QFont light12 = named("PingFangSC-Light", 12);
    const QFont medium12 = named("PingFangSC-Medium", 12);
    m_lblStatus->setText(now.status);
    // The same labels serve both cases, so each branch sets fonts, texts and colours in full; a
    // value left out would carry over from the other state.
    if (now.booked) {
        m_lblTime->setFonts(named("PingFangSC-Medium", 14), named("PingFangSC-Medium", 14));
        m_lblTip->setFonts(light12, light12);
        m_lblTipMore->setFonts(light12, light12);
        m_lblTime->setText(now.time);
        m_lblTip->setText(now.tip);
        m_lblTipMore->setText(now.tipMore);
        for (MeetingTipLabel *label : {m_lblTime, m_lblTip, m_lblTipMore})
            label->setColor(skin("meeting_circle_text_color"));
        m_lblStatus->setColor(skin("date_text"));
    } else {
        m_lblTime->setFonts(named("PingFangSC-Light", 14), named("PingFangSC-Light", 14));
        m_lblTip->setFonts(light12, medium12);
        m_lblTipMore->setFonts(light12, medium12);
        m_lblTime->setText(now.time);
        m_lblTip->setText(now.tip, MeetingDialWheelModel::emphasis(now.tip));
        m_lblTipMore->setText(now.tipMore, MeetingDialWheelModel::emphasis(now.tipMore));
        m_lblStatus->setColor(skin("date_text"));
        // The light accent is under 3:1 on the day face; text takes the deep one.
        m_lblTime->setColor(now.timeHighlighted ? skin("Accent_Deep_Color")
                                                : skin("meeting_circle_text_color"));
        m_lblTip->setColor(skin("meeting_circle_text_color"));
        m_lblTipMore->setColor(skin("date_title"));
    }
    m_button->setTitle(now.button);
    m_button->setEnabled(now.buttonEnabled);
    m_button->setTintColor(SkinManage::accentColor());
    m_button->setTitleColor(SkinManage::accentColor());
    // A button that cannot be pressed looks off alike in both skins: the
    // dates' grey title in a faint rim, the light grey by day and the
    // skin's rules' colour at night.
    m_button->setTitleColor(skin("date_title"), Button::Disabled);
    // The border has no separate disabled colour here, so it is chosen again at each refresh.
    m_button->setBorder(1, now.buttonEnabled
                               ? SkinManage::accentColor()
                               : SkinManage::dayColorOr(kOff, QStringLiteral("Wire_Frame_Color")));
    // The tip's height depends on the booked state, which may just have changed.
    place();
    update();
}

// Child widgets draw over this. The smaller disc covers the middle of the larger one and leaves a
// ring 158 - 98 = 60 wide, the figure the constructor gives CDCircle.
void MeetingDialView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), skin("Page_BK_Color"));
    // The fixed face: a rim around the wheel.
    const QPointF c = centre();
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    painter.setPen(Qt::NoPen);
    painter.setBrush(night ? QColor(28, 33, 44) : QColor(250, 246, 245));
    // Inside the window's width, as the wheel's drawn ring is.
    painter.drawEllipse(c, 158, 158);
    painter.setBrush(skin("other_other_color"));
    painter.drawEllipse(c, 98, 98);
}

} // namespace kerav
