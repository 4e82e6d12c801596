#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace kerav {

// An item of the navigation bar: a title, a picture or a custom view (for
// example a button). The bar draws titled and picture items itself and emits
// triggered() when they are tapped; a custom view handles its own touches.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    enum Style { Plain = 0, Bordered = 1, Done = 2 };

    explicit BarButtonItem(QObject *parent = nullptr);
    BarButtonItem(const QString &title, Style style, QObject *parent = nullptr);
    BarButtonItem(const QPixmap &image, Style style, QObject *parent = nullptr);
    // The item owns the view until a bar shows it; the bar then holds it.
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    QWidget *customView() const { return m_customView; }

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // What a tap on a drawn item does (also a custom view's owner may call it).
    void trigger();

signals:
    void triggered();
    void changed();

private:
    QString m_title;
    QPixmap m_image;
    Style m_style = Plain;
    QPointer<QWidget> m_customView;
    QColor m_tint;
    bool m_enabled = true;
    int m_tag = 0;
};

} // namespace kerav
