#pragma once

#include "platform/picker/PickedImage.h"
#include "share/detail/ReplyUserDelegate.h"
#include "ui/faces/ToolView.h"
#include "ui/views/GrowingTextView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>

#include <memory>

class QTextDocument;

namespace kerav {

class AttachmentVo;
class Button;
class ImagePicker;
class UserVo;

class SimpleToolBarDelegate
{
public:
    virtual ~SimpleToolBarDelegate() = default;
    // The view that carries the bar's tips and picker (its screen's).
    virtual QWidget *toolBarHost() = 0;
    virtual void sendTextAction(const QString &text) {}
    virtual void toolBarYOffsetChange(double y) {}
    virtual void hideKeyboard() {}
    virtual void showKeyboard() {}
    virtual void hideBottomTab() {}
};

// The comment bar of a share: a text box that grows to five lines, riding
// on the keyboard at the bottom of a host view, with a face button that
// swaps the keyboard for the face panel and its send button. "@" typed at a
// word's start opens the mention picker; a chosen user enters as "@name "
// in the mention colour, which one backspace removes whole: the bar asks
// its screen for the mention picker (mentionRequested) and is the picker's
// delegate. Sending hands the host one plain string with the faces as their
// codes and each mention as its token "[@name id]".
//
// A bar of the picture type has a more button instead of the face button:
// it swaps the keyboard for a panel with a camera and an album button and
// a strip of up to 9 pictures, each shrunk and written as a JPEG file into
// the temporary folder; a tapped thumbnail can be previewed (the screen is
// asked through picturesRequested) or removed. The host reads the pictures
// from attachList.
class SimpleToolBar : public QObject,
                      public ReplyUserDelegate,
                      public GrowingTextViewDelegate,
                      public ToolViewDelegate
{
    Q_OBJECT
public:
    enum SimpleToolBarType { SimpleToolBarTypeFace = 0, SimpleToolBarTypePicture = 1 };
    static constexpr double kBarHeight = 45;
    static constexpr double kPanelHeight = 216;
    static constexpr int kMaxPictures = 9;

    SimpleToolBar(const QRectF &rect, QWidget *superView, int type);
    ~SimpleToolBar() override;

    void setDelegateFaceToolBar(SimpleToolBarDelegate *delegate) { delegateFaceToolBar = delegate; }

    int simpleToolBarType = SimpleToolBarTypeFace;
    QWidget *toolBar = nullptr;
    GrowingTextView *textView = nullptr;
    Button *btnFacial = nullptr;
    Button *btnMore = nullptr;
    QWidget *viewContainer = nullptr;
    ToolView *toolView = nullptr;
    Button *btnSenderFacial = nullptr;
    bool keyboardIsShow = false;
    bool bTouchFunctionButton = false;
    bool bEnableAT = false;
    bool bHideBottomTab = false;
    QPointer<QWidget> theSuperView;
    QRectF rcSuperView;
    SimpleToolBarDelegate *delegateFaceToolBar = nullptr;
    QList<std::shared_ptr<UserVo>> aryReplyUser;
    // The pictures, in strip order, and the file each came from (the same
    // index is the same picture; empty for one added by path).
    QList<std::shared_ptr<AttachmentVo>> attachList;
    QStringList aryAssets;
    // Text or pictures put in the bar and not sent.
    bool hasTypedContent() const;
    // The thumbnail tapped last.
    QPointer<Button> previewedButton;

    void resetFrame();
    void dismissKeyBoard();
    void clearToolBarData();
    void replyUserAction();
    void clickMoreButton(Button *sender);
    void sendAction();
    void changeChatViewHeight();
    void tackleRichText();
    // Removes the mention ending at the position; true when it did.
    bool deleteBlankSpace(int position);
    // The text with every face as its code and every mention as its token.
    static QString plainTextWithFaceCodes(const QTextDocument *document);

    // The picture panel.
    void cameraButton(Button *sender) override;
    void photoButton(Button *sender) override;
    // A picture taken with the camera: saved into the photo album, then
    // added from there.
    void cameraPictureTaken(const QImage &image);
    // Pictures chosen in the album picker join those already attached.
    void albumPicked(const PickedImageList &images);
    // A picture of the album decoded off the main thread, then added.
    void addAssetToAttachmentVo(const QString &asset);
    void addAttachmentWithPath(const QString &path, const QImage &image, qint32 type);
    void previewButton(Button *sender);
    // The answer of a thumbnail's sheet: 0 preview, 1 remove.
    void previewOrRemove(int tag, int buttonIndex);
    void deleteSubView(int index);
    // The size a picture of those pixels is written at.
    static QSize pictureTargetSize(const QSize &pixels);
    // The picture shrunk and written into the temporary folder as the
    // picture numbered n; null when it cannot be written.
    static std::shared_ptr<AttachmentVo> writePicture(const QImage &image, qint64 number, QPixmap *thumbnail);

    // ReplyUserDelegate
    void completeChooseUserAction(const std::shared_ptr<UserVo> &user) override;
    void cancelChooseUserAction(bool clickAtButtonEnter) override;
    void showKeyboard() override;
    // GrowingTextViewDelegate
    void willChangeHeight(GrowingTextView *view, double height) override;
    void didChange(GrowingTextView *view) override;
    bool shouldReturn(GrowingTextView *view) override;

signals:
    // "@" typed: the screen presents the mention picker with this bar as
    // its delegate.
    void mentionRequested();
    // A thumbnail's preview: the attached pictures from index, as [full,
    // shown] path pairs.
    void picturesRequested(const QList<QVariantList> &images, qsizetype index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyboardWillShow(int keyboardHeight);
    void keyboardWillHide();
    void appendText(const QString &text);
    void plainAfterMention();
    void moveTo(QWidget *view, const QRectF &frame, int ms);
    void setFaceButton(bool keyboardSymbol);
    void setMoreButton(bool keyboardSymbol);
    void setPanelOpen(bool open);
    void closePanel();
    void appendPicture(const std::shared_ptr<AttachmentVo> &attachment, const QPixmap &thumbnail,
                       const QString &asset);
    QWidget *hostView() const;

    QPointer<ImagePicker> m_picker;
    // Camera pictures on their way into the album, counted by the limit.
    int m_picturesArriving = 0;
    int m_mentionSerial = 0;
};

} // namespace kerav
