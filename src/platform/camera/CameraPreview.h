#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kerav {

class StillCamera;

// The camera's own screen: what the camera sees, with a take button and a
// cancel button. It covers its parent (or stands alone without one) and
// ends once, with exactly one of its signals; whoever shows it removes it.
class CameraPreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 96;

    explicit CameraPreview(StillCamera *camera, QWidget *parent = nullptr);

    QWidget *previewView() const { return m_view; }
    QPushButton *takeButton() const { return m_take; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isTaking() const { return m_taking; }

    void take();
    void cancel();

signals:
    void taken(const QImage &image);
    void cancelled();
    void failed(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fail(const QString &message);
    void layoutViews();

    QPointer<StillCamera> m_camera;
    QWidget *m_view = nullptr;
    QWidget *m_bar = nullptr;
    QPushButton *m_take = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_taking = false;
    bool m_ended = false;
};

} // namespace kerav
