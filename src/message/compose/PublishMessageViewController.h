#pragma once

#include "message/compose/MessageComposeViewController.h"
#include "message/compose/PublishMessageModel.h"
#include "ui/faces/ToolView.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>

class QVariantAnimation;

namespace kerav {

class ImagePicker;

// A new message, a reply or a forward: the shared form with up to nine
// pictures from the camera or the photo library below it and, for a
// forward, the preview of the forwarded message under the body.
class PublishMessageViewController : public MessageComposeViewController, public ToolViewDelegate
{
    Q_OBJECT
public:
    explicit PublishMessageViewController(QWidget *parent = nullptr);
    ~PublishMessageViewController() override;

    // Set before the screen is shown.
    void setPublishMessageFromType(int type, const std::shared_ptr<MessageVo> &previous = nullptr);

    PublishMessageModel *model() const { return m_model; }

    // The bottom bar's "照片", the panel's buttons and a thumbnail's tap.
    void clickToolViewBtn();
    void cameraButton(Button *sender) override;
    void photoButton(Button *sender) override;
    void previewButton(Button *sender);
    bool isToolPanelShown() const { return m_panelShown; }

    // The forwarded message's author and text; null without one.
    Label *originalAuthor() const { return lblOrigAuthor; }
    Label *originalContent() const { return lblOrigContent; }

protected:
    QString screenTitle() const override { return QStringLiteral("发消息"); }
    double bodyHeight(double subjectTop) const override;
    void buildBelowBody(QWidget *content) override;
    double layoutBelowBody(double y) override;
    double scrollBottomInset() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *viewOrigBK = nullptr;
    Label *lblOrigAuthor = nullptr;
    Label *lblOrigContent = nullptr;
    QWidget *attachView = nullptr;
    ToolView *toolView = nullptr;

    void pick(int source);
    void addPicked(const QImage &image);
    void refreshThumbnails();
    void layoutPanel();
    // Moves the tool panel and the bar above it to where m_panelShown puts
    // them, over 0.25 s while the screen shows.
    void slidePanel();

    PublishMessageModel *m_model;
    QPointer<ImagePicker> m_picker;
    bool m_panelShown = false;
    // How much of the tool panel is above the screen's bottom edge.
    double m_panelRise = 0;
    QVariantAnimation *m_panelSlide = nullptr;
    double m_previewTextHeight = 0;
    // The pictures' thumbnails by their files, decoded once off the main thread.
    QHash<QString, QPixmap> m_thumbnails;
};

} // namespace kerav
