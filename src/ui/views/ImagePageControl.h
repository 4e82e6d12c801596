#pragma once

#include <QPixmap>
#include <QWidget>

namespace kerav {

// A row of page dots drawn with pictures: one for the other pages and one for
// the current page, centred in the view.
class ImagePageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImagePageControl(QWidget *parent = nullptr);

    void setNumberOfPages(int pages);
    int numberOfPages() const { return m_pages; }
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }

    void setDotImages(const QPixmap &dot, const QPixmap &currentDot);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QPixmap m_dot;
    QPixmap m_currentDot;
};

} // namespace kerav
