#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

namespace kerav {

class ImageView;

// The check mark beside a registration field: it fades in and grows to 20
// points while the field holds text, and fades out, shrinking to 10, when
// the field is emptied (0.5 s each way).
class RegisterCheckMark : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 500;
    static constexpr double kShownHeight = 20;
    static constexpr double kHiddenHeight = 10;

    // The mark is centred on centre, in parent's points.
    RegisterCheckMark(QWidget *parent, const QPointF &centre);

    // The rule run after every change of the field's text.
    void update(bool hasText);

    // Where the mark is going: shown or hidden.
    bool isShown() const { return m_shown; }
    double opacity() const;
    // The height constraint's value.
    double constraintIconH() const { return m_height; }

    ImageView *imgViewValidate = nullptr;

private:
    void animateTo(bool shown);
    void apply(double opacity, double height);

    QPointF m_centre;
    QGraphicsOpacityEffect *m_effect = nullptr;
    QPointer<QVariantAnimation> m_animation;
    bool m_shown = false;
    double m_height = kHiddenHeight;
};

} // namespace kerav
