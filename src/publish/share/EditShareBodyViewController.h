#pragma once

#include "publish/share/EditShareBodyModel.h"
#include "publish/share/InPutView.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QTextDocument;

namespace kerav {

class Button;
class ImagePicker;
class PublishTextView;
class VideoPreviewView;

// Receives the finished share body with its video and link.
class EditShareBodyDelegate
{
public:
    virtual ~EditShareBodyDelegate() = default;
    virtual void completedEditShareBody(const QTextDocument *body, const QString &video,
                                        const QString &link) = 0;
};

// The rich body of a share (handed back with its video and link) or of an
// answer (published at once): text with pictures, a bar with camera,
// pictures and link buttons above the keyboard, the link card and the video
// tile below the text.
class EditShareBodyViewController : public CommonViewController, public InPutSendDelegateWithAttach
{
    Q_OBJECT
public:
    static constexpr double kToolBarHeight = 44;

    explicit EditShareBodyViewController(QWidget *parent = nullptr);
    ~EditShareBodyViewController() override;

    EditShareBodyModel *model() { return &m_model; }
    // Share mode: the composer.
    void setDelegate(EditShareBodyDelegate *value) { delegate = value; }

    // Before each opening in share mode: the composer's body and link. The
    // video and the state of "完成" stay the editor's own.
    void setText(const QTextDocument *body, const QString &link);

    void completeAction();
    void righBarClick() override { completeAction(); }
    // A body changed since it opened and not handed back (an answer typed
    // and not sent) asks before it goes.
    void backForePage() override;
    // The bar's buttons: 0 camera, 1 pictures, 2 link.
    void toolButtonAction(int index);
    void appendTextAttachment(const QStringList &paths);
    void tapToDeleteLinkAction();

    void completeSend(const QString &text) override;
    void cancelSend() override {}
    void previewAttachedPhoto(const QString &path) override;

    PublishTextView *bodyView() const { return m_txtViewBody; }
    QWidget *linkCard() const { return m_viewLinkContainer; }
    VideoPreviewView *videoTile() const { return m_videoTile; }
    QWidget *toolBar() const { return m_toolBar; }
    InPutView *inputPanel() const { return m_inPutView; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditShareBodyModel m_model;
    EditShareBodyDelegate *delegate = nullptr;

    void buildToolBar();
    void layoutBody();
    void refreshBottomView();
    void showLink();
    void updateTextViewHeight();
    void keyboardMoved(double height);
    void pickPictures(bool camera);
    void openLinkPanel();

    QScrollArea *m_scrollViewContent = nullptr;
    QWidget *m_viewContainer = nullptr;
    PublishTextView *m_txtViewBody = nullptr;
    double m_bodyHeight = EditShareBodyModel::kMinBodyHeight;
    QWidget *m_viewBottom = nullptr;
    QWidget *m_viewSepLine = nullptr;
    QWidget *m_viewLinkContainer = nullptr;
    VideoPreviewView *m_videoTile = nullptr;
    QWidget *m_toolBar = nullptr;
    Button *m_linkButton = nullptr;
    double m_keyboardHeight = 0;
    QPointer<InPutView> m_inPutView;
    QPointer<ImagePicker> m_picker;
    bool m_settingText = false;
};

} // namespace kerav
