#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace kerav {

class ImageView;

// A row of a table view. Screens subclass it or fill the ready-made labels;
// the table hands cells out again through dequeueReusableCell() once they
// scroll away, after prepareForReuse().
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum Style { Default, Subtitle, Value1 };
    enum SelectionStyle { SelectionNone, SelectionGray };
    enum Accessory { AccessoryNone, DisclosureIndicator, Checkmark };

    explicit TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr)
        : TableViewCell(Default, reuseIdentifier, parent)
    {}

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // Subviews of the row go here; it fills the cell less the accessory.
    QWidget *contentView() const { return m_contentView; }
    QLabel *textLabel();
    QLabel *detailTextLabel();
    ImageView *imageView();

    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setAccessoryType(Accessory accessory);
    Accessory accessoryType() const { return m_accessory; }

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setSelectedBackgroundColor(const QColor &color)
    {
        m_selectedBackground = color;
        update();
    }

    // Separator line at the bottom, drawn by the table's style.
    void setSeparator(bool shown, const QColor &color, int leftInset);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Called before the cell is handed out again.
    virtual void prepareForReuse();
    // Places the labels and the picture; call it after changing a Value1
    // cell's texts, whose widths share the row.
    virtual void layoutSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Style m_style;
    QString m_reuseIdentifier;
    QWidget *m_contentView;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    ImageView *m_imageView = nullptr;
    SelectionStyle m_selectionStyle = SelectionGray;
    Accessory m_accessory = AccessoryNone;
    QColor m_background;
    QColor m_selectedBackground;
    bool m_separator = false;
    QColor m_separatorColor;
    int m_separatorInset = 15;
    bool m_selected = false;
    bool m_highlighted = false;
    // Lowered below the table's other children since it was last parented.
    bool m_stacked = false;

    friend class TableView;
};

} // namespace kerav
