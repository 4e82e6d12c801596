/*
 * Draws page dots from a page count and a current index that the setters keep consistent, each
 * asking for a repaint. Painting works out the row's place afresh from the widget's size, so a
 * resize needs no stored layout.
 */
#include "ui/views/ImagePageControl.h"

#include "core/skin/SkinManage.h"

#include <QPainter>

namespace kerav {

namespace {
constexpr double kDotSpacing = 10;
constexpr double kDotSide = 6;
} // namespace

ImagePageControl::ImagePageControl(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to whatever lies beneath, so the dots only display.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImagePageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // The inner max keeps the upper bound from falling below 0, which clamp forbids. Going from 5
    // pages to 3 moves index 4 to 2; no pages gives 0.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    update();
}

void ImagePageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void ImagePageControl::setDotImages(const QPixmap &dot, const QPixmap &currentDot)
{
    m_dot = dot;
    m_currentDot = currentDot;
    update();
}

void ImagePageControl::paintEvent(QPaintEvent *)
{
    if (m_pages < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min<double>(kDotSide, height());
    const double total = m_pages * side + (m_pages - 1) * kDotSpacing;
    // Three dots of 6 with gaps of 10 take 38, so in a width of 100 they start at 31, 47 and 63.
    double x = (width() - total) / 2;
    const double y = (height() - side) / 2;
    for (int i = 0; i < m_pages; ++i) {
        const QRectF rect(x, y, side, side);
        const QPixmap &picture = i == m_current ? m_currentDot : m_dot;
        if (!picture.isNull()) {
            painter.drawPixmap(rect, picture, picture.rect());
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(
                i == m_current
                    ? SkinManage::dayColorOr(QColor(120, 120, 120), QStringLiteral("Content_Color"))
                    : SkinManage::dayColorOr(QColor(200, 200, 200), QStringLiteral("Wire_Frame_Color")));
            painter.drawEllipse(rect);
        }
        x += side + kDotSpacing;
    }
}

} // namespace kerav
