/*
 * Draws one answer option as a check picture with wrapped text and reports a tap through tapped().
 * The cell does not change the choice itself: it reads bChecked from the shared option, and its
 * owner calls updateCheckImage or initWithData after a change. The row height is worked out by a
 * static method using the same font and margins as the layout, so both must be changed together.
 */
#include "message/survey/SurveyCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/DragArbiter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kerav {

namespace {

QFont optionFont()
{
    QFont font;
    font.setPixelSize(16);
    return font;
}

double textHeight(const QString &text, double width)
{
    return QFontMetrics(optionFont())
        .boundingRect(QRect(0, 0, int(width), 100000), Qt::TextWordWrap, text)
        .height();
}

} // namespace

SurveyCell::SurveyCell(QWidget *parent) : QWidget(parent)
{
    imgViewCheck = new ImageView(this);
    Views::setFrame(imgViewCheck, QRectF(15, 7, 25, 25));
    lblOptionDesc = new Label(this);
    lblOptionDesc->setFont(optionFont());
    lblOptionDesc->setWordWrap(true);
}

// The 70 is the text's left edge of 55 plus 15 on the right, as in initWithData. Text up to 31
// high gets the minimum of 51; from there the row grows with it, 32 giving 52.
double SurveyCell::calculateCellHeight(const QString &text, double screenWidth)
{
    const double h = textHeight(text, screenWidth - 70);
    return h > 31 ? h + 20 : 51;
}

// Frames are computed here from the current width, or from 320 while the cell has none, so a later
// resize needs another call. A null option gives an empty text and an unchecked mark.
void SurveyCell::initWithData(const std::shared_ptr<QOptionVo> &option, bool locked, int multiple)
{
    m_qOptionVo = option;
    m_nMultiple = multiple;
    bAssociation = locked;
    const double W = width() > 0 ? width() : 320;
    const QString text = option ? option->strName : QString();
    lblOptionDesc->setText(text);
    QPalette palette = lblOptionDesc->palette();
    // A locked option is greyed, still readable in both skins.
    palette.setColor(QPalette::WindowText,
                     SkinManage::colorNamed(locked ? QStringLiteral("myjob_Button_title_color")
                                                   : QStringLiteral("Menu_Title_Color")));
    lblOptionDesc->setPalette(palette);
    Views::setFrame(lblOptionDesc, QRectF(55, 10, W - 70, qMax(20.0, textHeight(text, W - 70))));
    // The mark is centred on the option's first line.
    const double firstLine = textHeight(QStringLiteral("国"), W - 70);
    Views::setFrame(imgViewCheck, QRectF(15, 10 + firstLine / 2 - 12.5, 25, 25));
    updateCheckImage();
}

void SurveyCell::updateCheckImage()
{
    const bool checked = m_qOptionVo && m_qOptionVo->bChecked;
    const QString kind = m_nMultiple != 0 ? QStringLiteral("multiple") : QStringLiteral("single");
    imgViewCheck->setImage(
        SkinManage::imageNamed(kind + (checked ? QStringLiteral("_check") : QStringLiteral("_uncheck"))));
}

bool SurveyCell::event(QEvent *event)
{
    // The page took the press for its drag: the row is no longer pressed.
    if (event->type() == DragArbiter::pressCancelled()) {
        m_pressed = false;
        update();
        return true;
    }
    return QWidget::event(event);
}

void SurveyCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    update();
    // Accepting the press keeps it from the parent and brings the matching release to this cell.
    event->accept();
}

// A release outside the cell is no tap. The signal comes last, after the pressed look is gone, so
// nothing here touches the cell once a slot has run.
void SurveyCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (inside)
        emit tapped();
}

void SurveyCell::paintEvent(QPaintEvent *)
{
    if (!m_pressed)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(220, 220, 220, 128));
}

} // namespace kerav
