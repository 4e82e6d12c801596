#pragma once

#include "share/ReplyUserViewController.h"
#include "ui/views/GrowingTextView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class QTextDocument;

namespace kerav {

class Button;
class ToolView;
class UserVo;
class ViewController;

class SimpleToolBarDelegate
{
public:
    virtual ~SimpleToolBarDelegate() = default;
    // The screen that presents the user picker.
    virtual ViewController *toolBarHost() = 0;
    virtual void sendTextAction(const QString &text) {}
    virtual void toolBarYOffsetChange(double y) {}
    virtual void hideKeyboard() {}
    virtual void showKeyboard() {}
    virtual void hideBottomTab() {}
};

// The comment bar of a share: a text box that grows to five lines, riding
// on the keyboard at the bottom of a host view, with a face button that
// swaps the keyboard for the face panel and its send button. "@" typed at a
// word's start opens the mention picker; a chosen user enters as a token
// "[@name id] " that one backspace removes whole. Sending hands the host one
// plain string with the faces as their codes.
class SimpleToolBar : public QObject, public ReplyUserDelegate, public GrowingTextViewDelegate
{
    Q_OBJECT
public:
    enum SimpleToolBarType { SimpleToolBarTypeFace = 0, SimpleToolBarTypePicture = 1 };
    static constexpr double kBarHeight = 45;
    static constexpr double kPanelHeight = 216;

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
    QPointer<ReplyUserViewController> replyUserViewController;
    QList<std::shared_ptr<UserVo>> aryReplyUser;

    void resetFrame();
    void dismissKeyBoard();
    void clearToolBarData();
    void replyUserAction();
    void clickMoreButton(Button *sender);
    void sendAction();
    void changeChatViewHeight();
    void tackleRichText();
    // Removes the mention token ending at the position; true when it did.
    bool deleteBlankSpace(int position);
    // The text with every face as its code.
    static QString plainTextWithFaceCodes(const QTextDocument *document);
    // The token of a mentioned user, with its trailing blank.
    static QString mentionToken(const UserVo &user);

    // ReplyUserDelegate
    void completeChooseUserAction(const std::shared_ptr<UserVo> &user) override;
    void cancelChooseUserAction(bool clickAtButtonEnter) override;
    void showKeyboard() override;
    // GrowingTextViewDelegate
    void willChangeHeight(GrowingTextView *view, double height) override;
    void didChange(GrowingTextView *view) override;
    bool shouldReturn(GrowingTextView *view) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyboardWillShow(int keyboardHeight);
    void keyboardWillHide();
    void appendText(const QString &text);
    void moveTo(QWidget *view, const QRectF &frame, int ms);
    void setFaceButton(bool keyboardSymbol);
};

} // namespace kerav
