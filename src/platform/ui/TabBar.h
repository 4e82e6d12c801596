/*
 * Declares a row of equal tab buttons that reports taps by index and leaves the choice of the
 * selected tab to its owner. Items and buttons are parallel lists, rebuilt together by setItems,
 * which keeps the selected index.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace kerav {

class Button;

// The bottom bar of a tab container: one slot per tab, 49 points high.
class TabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 49;

    explicit TabBar(QWidget *parent = nullptr);

    struct Item
    {
        QString title;
        QPixmap image;
        QPixmap selectedImage;
    };
    void setItems(const QList<Item> &items);
    int count() const { return m_buttons.size(); }
    Button *buttonAt(int index) const;

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }

    void setTintColor(const QColor &color);
    void setBackgroundColor(const QColor &color);

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();

    QList<Item> m_items;
    QList<Button *> m_buttons;
    // -1 selects nothing; the index may be set before the items exist, as restyle() applies it to
    // whichever buttons there are.
    int m_selected = -1;
    QColor m_tint;
    QColor m_background;
};

} // namespace kerav
