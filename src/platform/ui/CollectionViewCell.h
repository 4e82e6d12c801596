#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kerav {

// An item of a collection view. Subviews go into contentView(), laid out at
// the item's untransformed size. The view places the cell from its layout
// attributes: at scale 1 and full opacity the content shows as it is (and
// takes touches); otherwise the cell draws a scaled, faded picture of it.
class CollectionViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget *contentView() const { return m_contentView; }

    // The attributes the cell was last placed with.
    const CollectionViewLayoutAttributes &layoutAttributes() const { return m_attributes; }
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes &attributes);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    // Pressed by a finger that has not moved or lifted yet.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Drawn behind the content while the cell is highlighted or selected;
    // none by default.
    void setSelectedBackgroundColor(const QColor &color);

    // Called before the cell is handed out again.
    virtual void prepareForReuse();

    // Whether the content is drawn as a transformed picture.
    bool isDrawnTransformed() const { return m_transformed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Lays the content out at the item's size; the default does nothing.
    virtual void layoutSubviews() {}

private:
    QString m_reuseIdentifier;
    QWidget *m_contentView;
    CollectionViewLayoutAttributes m_attributes;
    bool m_transformed = false;
    bool m_selected = false;
    bool m_highlighted = false;
    QColor m_selectedBackground;
};

} // namespace kerav
