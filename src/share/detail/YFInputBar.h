#pragma once

#include "ui/views/GrowingTextView.h"

#include <QRectF>
#include <QWidget>

namespace kerav {

class Button;
class ImageView;
class ToolView;
class YFInputBar;

class YFInputBarDelegate
{
public:
    virtual ~YFInputBarDelegate() = default;
    virtual void inputBar(YFInputBar *inputBar, Button *sendBtn, const QString &inputString) = 0;
};

// A comment row that is a view itself: a text field of one to three lines,
// a face button and a send button, with a face panel below. It follows the
// keyboard by a translation, keeping its own frame, and hands its delegate
// the text as typed.
class YFInputBar : public QWidget, public GrowingTextViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44;
    static constexpr int kMoveMs = 300;
    static constexpr int kSwitchMs = 250;

    YFInputBar(const QRectF &frame, QWidget *parent = nullptr);
    ~YFInputBar() override;

    YFInputBarDelegate *delegate = nullptr;
    bool clearInputWhenSend = false;
    bool resignFirstResponderWhenSend = false;
    // Where the bar is without keyboard: the frame last set.
    QRectF originalFrame;
    // Read by the face button's switch; set by a host that tracks it.
    bool keyboardIsShow = false;
    ToolView *toolView = nullptr;
    // Known to the switch; the bar makes none.
    Button *btnAttach = nullptr;
    Button *btnFace = nullptr;
    ImageView *inputTextFieldBgView = nullptr;

    GrowingTextView *textField();
    Button *sendBtn();

    void setFrame(const QRectF &frame);
    void setOriginalFrame(const QRectF &frame);
    // How far the keyboard has moved the bar up (negative) from its place.
    double translationY() const { return m_translationY; }

    void clickToolViewBtn(Button *sender);
    void sendBtnPress(Button *sender);
    void resignFirstResponder();

    // GrowingTextViewDelegate
    void willChangeHeight(GrowingTextView *view, double height) override;
    bool shouldReturn(GrowingTextView *view) override;

private:
    void keyboardComes(const QRect &keyboard);
    void keyboardGoes();
    void moveBy(double translationY, bool animated);
    double windowHeight() const;
    void placeForHeight();

    GrowingTextView *m_textField = nullptr;
    Button *m_sendBtn = nullptr;
    double m_translationY = 0;
};

} // namespace kerav
