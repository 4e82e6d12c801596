#pragma once

#include "publish/share/InputPanelModel.h"
#include "ui/faces/ToolView.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTextEdit;

namespace kerav {

class Button;
class ImagePicker;

// Receives the panel's text, or hears that it was cancelled.
class InPutSendDelegateWithAttach
{
public:
    virtual ~InPutSendDelegateWithAttach() = default;
    virtual void completeSend(const QString &text) {}
    virtual void cancelSend() {}
    // "预览" of an attached photo: the owner shows it full screen.
    virtual void previewAttachedPhoto(const QString &path) {}
};

// A full-screen overlay for one short text: a dimmed screen, a panel with a
// title, "取消" and "发送", a text box, and a row whose face and photo
// buttons swap the keyboard for the face pages or a strip of up to five
// attached photos. "发送" hands the text over (faces as their codes) and
// leaves the panel open: the delegate decides whether it closes.
class InPutView : public QWidget, public ToolViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPanelOffset = 131;
    static constexpr double kToolHeight = 169;

    explicit InPutView(const QRect &frame, QWidget *parent = nullptr);
    ~InPutView() override;

    InPutSendDelegateWithAttach *delegate = nullptr;
    QString titleStr;
    InputPanelModel model;

    void initView();
    // Before each use: an empty text with the keyboard, no photos.
    void initInputViewControlValue();
    void setText(const QString &text);
    QString text() const;
    void setTitle(const QString &title);
    void setSendTitle(const QString &title);
    void hideFaceAndPhotoButtons();

    void doCancel();
    // 取消 and Escape: asks before dropping a text changed since the panel
    // was filled, then cancels.
    void cancelAsking();
    void doSend();
    // The face or the photo button.
    void clickToolViewBtn(Button *sender);

    void cameraButton(Button *sender) override;
    void photoButton(Button *sender) override;

    QTextEdit *inputTextView() const { return m_inputTextView; }
    ToolView *toolView() const { return m_toolView; }
    Button *sendButton() const { return m_sendBtn; }
    Button *faceButton() const { return m_btnFace; }
    Button *attachButton() const { return m_btnAttach; }
    bool isToolViewUp() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tellSheetsOpen();
    void keyboardMoved(double keyboardHeight);
    void placeBelowTool(bool toolUp);
    void pick(int source);
    void picked(const QImage &image);
    void previewButton(Button *thumbnail);
    void rebuildThumbnails();

    QWidget *m_bgView = nullptr;
    Button *m_cancelBtn = nullptr;
    QLabel *m_titleLab = nullptr;
    Button *m_sendBtn = nullptr;
    QTextEdit *m_inputTextView = nullptr;
    // The text as the panel was filled for this use.
    QString m_filledText;
    QWidget *m_attachView = nullptr;
    Button *m_btnAttach = nullptr;
    Button *m_btnFace = nullptr;
    ToolView *m_toolView = nullptr;
    QPointer<ImagePicker> m_picker;
    bool m_keyboardIsShow = false;
    bool m_photoStripShown = false;
};

} // namespace kerav
