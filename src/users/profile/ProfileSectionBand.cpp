/*
 * Builds a fixed-height band in which plain buttons supply the titles and clicks, while one widget
 * beneath them paints the whole segmented shape. The chosen index is the only state: a change goes
 * through paintSegments, which hands the frame its colours and selection and recolours the titles,
 * so the two stay in step. A click sets the index first and then emits, so listeners already read
 * the new value.
 */
#include "users/profile/ProfileSectionBand.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Views.h"
#include "ui/views/TableNoDataView.h"

#include <QPainter>
#include <QPainterPath>

namespace kerav {

namespace {

// The control's outline, its dividers and the chosen part's fill, drawn as
// one rounded shape: no notches where the parts meet.
class SegmentsFrame : public QWidget
{
public:
    SegmentsFrame(int count, QWidget *parent) : QWidget(parent), m_count(count) {}

    // A selection outside 0 to count - 1 is accepted and simply leaves all parts unfilled.
    void setLook(const QColor &tint, const QColor &fill, int selected)
    {
        m_tint = tint;
        m_fill = fill;
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget and on the pixel grid.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 4, 4);
        const double part = box.width() / m_count;
        if (m_selected >= 0 && m_selected < m_count) {
            p.save();
            // The fill is a plain rectangle; the clip rounds its outer corners when the first or
            // last part is chosen. Restoring the painter lifts the clip before the outline is
            // drawn, which would otherwise lose its outer half.
            p.setClipPath(shape);
            p.fillRect(QRectF(box.left() + m_selected * part, box.top(), part, box.height()), m_fill);
            p.restore();
        }
        p.setPen(QPen(m_tint, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        for (int i = 1; i < m_count; ++i)
            p.drawLine(QPointF(box.left() + i * part, box.top()),
                       QPointF(box.left() + i * part, box.bottom()));
    }

private:
    int m_count;
    QColor m_tint;
    QColor m_fill;
    int m_selected = 0;
};

} // namespace

ProfileSectionBand::ProfileSectionBand(double width, QWidget *parent) : QWidget(parent)
{
    resize(int(width), 352);
    Views::makeView(this, QRectF(0, 0, width, 51.5),
                    SkinManage::colorNamed(QStringLiteral("myTableheaderBK")));
    // 12 points stay free on each side: a width of 324 gives segments of 100, starting at 12, 112
    // and 212.
    const double segmentWidth = (width - 24) / 3;
    const QStringList titles{QStringLiteral("分享"), QStringLiteral("赞"), QStringLiteral("收藏")};
    // Created before the buttons, so it lies below them in the stacking order and their titles
    // stay visible.
    m_frame = new SegmentsFrame(int(titles.size()), this);
    m_frame->setGeometry(QRectF(12, 10, width - 24, 31).toRect());
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new Button(this);
        button->setTitle(titles[i]);
        button->setGeometry(QRectF(12 + i * segmentWidth, 10, segmentWidth, 31).toRect());
        QFont font = button->font();
        font.setPixelSize(13);
        button->setFont(font);
        // Only a click emits valueChanged; setSelectedSegmentIndex called from code stays silent.
        // A click on the segment already chosen emits again.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            setSelectedSegmentIndex(i);
            emit valueChanged(i);
        });
        m_segments.append(button);
    }
    Views::makeView(this, QRectF(0, 51, width, 0.5),
                    SkinManage::colorNamed(QStringLiteral("myTbaleViewLine_BK_color")));
    m_empty = new TableNoDataView(QRectF(0, 51.5, width, 300), QString(), this);
    Views::setTag(m_empty, kEmptyViewTag);
    paintSegments();
}

void ProfileSectionBand::setSelectedSegmentIndex(int index)
{
    m_index = index;
    paintSegments();
}

void ProfileSectionBand::setEmptyTip(const QString &tip, bool shown)
{
    m_empty->setTipText(tip);
    m_empty->setVisible(shown);
}

void ProfileSectionBand::paintSegments()
{
    const QColor tint = SkinManage::colorNamed(QStringLiteral("myTbaleViewSegement_BK_color"));
    // Under the chosen segment's white title at night: the primary button's fill.
    const QColor fill = SkinManage::dayColorOr(tint, QStringLiteral("Primary_Button_Color"));
    // The cast holds because the constructor assigns m_frame a SegmentsFrame and nothing else sets
    // it.
    static_cast<SegmentsFrame *>(m_frame)->setLook(tint, fill, m_index);
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setTitleColor(i == m_index ? FixedColors::kOnFill : tint);
}

} // namespace kerav
