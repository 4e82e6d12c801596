#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QMargins>
#include <QPixmap>

namespace kerav {

// A phone-style button: title, title colour, image and background image per
// state, edge insets for image and title, a stretchable background with fixed
// end caps, a selected state that taps do not toggle, and a tint for the
// system type (template images are drawn in the tint colour).
class Button : public QAbstractButton
{
    Q_OBJECT
public:
    enum Type { Custom, System };
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit Button(Type type = Custom, QWidget *parent = nullptr);
    explicit Button(QWidget *parent) : Button(Custom, parent) {}

    Type buttonType() const { return m_type; }

    void setTitle(const QString &title, int state = Normal);
    QString title(int state = Normal) const;
    QString currentTitle() const;

    void setTitleColor(const QColor &color, int state = Normal);
    QColor titleColor(int state = Normal) const;
    QColor currentTitleColor() const;

    void setImage(const QPixmap &image, int state = Normal);
    QPixmap image(int state = Normal) const;
    QPixmap currentImage() const;

    // The background is stretched; leftCap/topCap points at each end keep
    // their size (0 stretches the whole picture).
    void setBackgroundImage(const QPixmap &image, int state = Normal, int leftCap = 0, int topCap = 0);
    QPixmap backgroundImage(int state = Normal) const;

    void setBackgroundColor(const QColor &color, int state = Normal);
    QColor backgroundColor(int state = Normal) const;

    void setCornerRadius(double radius)
    {
        m_cornerRadius = radius;
        update();
    }
    void setBorder(double width, const QColor &color);

    // An untitled button's picture fills the area inside the image insets,
    // keeping its proportions and cut at the edges, instead of fitting in it.
    void setImageAspectFill(bool fill)
    {
        m_imageFill = fill;
        update();
    }
    bool imageAspectFill() const { return m_imageFill; }

    void setImageEdgeInsets(const QMargins &insets)
    {
        m_imageInsets = insets;
        update();
    }
    QMargins imageEdgeInsets() const { return m_imageInsets; }
    void setTitleEdgeInsets(const QMargins &insets)
    {
        m_titleInsets = insets;
        update();
    }
    QMargins titleEdgeInsets() const { return m_titleInsets; }

    // System buttons draw titles and images in the tint colour.
    void setTintColor(const QColor &color)
    {
        m_tint = color;
        update();
    }
    QColor tintColor() const { return m_tint; }
    // The title colour of a disabled system button without a disabled title
    // colour of its own (a bar's, chosen to read on its ground); none draws
    // its tint faded.
    void setDisabledTintColor(const QColor &color)
    {
        m_disabledTint = color;
        update();
    }
    QColor disabledTintColor() const { return m_disabledTint; }

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // Current state bits (highlighted while pressed).
    int state() const;

    QSize sizeHint() const override;

    // The button paints itself from the calls above; a style sheet would not
    // reach its ground, corners or border, so it takes none.
    void setStyleSheet(const QString &) = delete;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> T lookup(const QHash<int, T> &table, bool (*empty)(const T &)) const;
    QPixmap drawnImage() const;

    Type m_type;
    bool m_selected = false;
    bool m_imageFill = false;
    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QPixmap> m_images;
    QHash<int, QPixmap> m_backgrounds;
    QHash<int, QColor> m_backgroundColors;
    QHash<int, QPoint> m_backgroundCaps;
    QColor m_tint;
    QColor m_disabledTint;
    QColor m_borderColor;
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    QMargins m_imageInsets;
    QMargins m_titleInsets;
};

} // namespace kerav
