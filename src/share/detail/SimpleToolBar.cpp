/*
 * Drives the bar's text box, the panel that takes the keyboard's place and the mentions kept
 * inside the text. KeyboardService's signals and clicks on the round button move two views,
 * toolBar and viewContainer, while keyboardIsShow, bTouchFunctionButton and the button's tag
 * record which of keyboard and panel is up. A mention lives in the document as character
 * properties and in aryReplyUser as a user, and the two are changed together on insertion and on
 * backspace. Sending turns the document into one plain string for the delegate and leaves the text
 * in place until clearToolBarData is called.
 */
#include "share/detail/SimpleToolBar.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "core/text/SYTextAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "share/detail/CommentListCell.h"
#include "share/detail/MentionText.h"
#include "ui/faces/ToolView.h"
#include "ui/views/CommonViews.h"
#include "ui/views/ImagePageControl.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QTextBlock>
#include <QTextDocument>

namespace kerav {

namespace {

// The ASCII bound matters because isLetterOrNumber also accepts Chinese characters: "@" after one
// of those still opens the picker, while the "@" in "a@b" stays ordinary text.
bool isAsciiLetterOrDigit(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// A mention is written "@name" in its own run, which carries the token it
// is sent as and a number of its own (so that two mentions side by side
// stay two runs).
constexpr int kMentionToken = QTextFormat::UserProperty + 20;
// The text as inserted, against which mentionOf checks the run: "@Li" cut down to "@L" no longer
// matches and is sent as plain text.
constexpr int kMentionShown = QTextFormat::UserProperty + 21;
constexpr int kMentionSerial = QTextFormat::UserProperty + 22;

// Insertion and removal both build the token here, so deleteBlankSpace can find the user in
// aryReplyUser by comparing tokens.
QString bareToken(const UserVo &user)
{
    return MentionText::token(user.strUserName, user.strUserID);
}

// The token a run stands for: empty for text, or for a mention edited since.
QString mentionOf(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (!format.hasProperty(kMentionToken) || fragment.text() != format.stringProperty(kMentionShown))
        return QString();
    return format.stringProperty(kMentionToken);
}

} // namespace

// Lays the bar along the bottom of rect, in superView's coordinates: a rect 667 high puts it at y
// 622. The type decides which of btnFacial and btnMore exists; the other stays null, and code that
// touches them has to allow for that.
SimpleToolBar::SimpleToolBar(const QRectF &rect, QWidget *superView, int type)
    : simpleToolBarType(type), theSuperView(superView), rcSuperView(rect)
{
    // The box and the button are placed by the screen's width but the bar by rect's, so the two
    // should agree: at 375 the box spans 15 to 320 and the button 320 to 375.
    const double w = kScreenWidth;
    toolBar = new QWidget(superView);
    toolBar->setAutoFillBackground(true);
    Views::setBackgroundColor(
        toolBar, SkinManage::dayColorOr(QColor(247, 247, 247), QStringLiteral("ShareView_Bottom_bg")));
    Views::setFrame(toolBar, QRectF(0, rect.height() - kBarHeight, rect.width(), kBarHeight));

    textView = new GrowingTextView(toolBar);
    Views::setFrame(textView, QRectF(15, 6, w - 70, 34));
    textView->setMinNumberOfLines(1);
    textView->setMaxNumberOfLines(5);
    textView->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 15));
    textView->setStyleSheet(QStringLiteral("QTextEdit { border: 0.5px solid %1; border-radius: 4px;"
                                           " background: %2; color: %3; }")
                                .arg(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")).name(),
                                     SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")).name(),
                                     SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    // The delegate calls bring height changes and the return key; the event filter sees key
    // presses before the box does, which lets it swallow "@" and backspace.
    textView->setDelegate(this);
    textView->installEventFilter(this);

    if (type == SimpleToolBarTypeFace) {
        btnFacial = new Button(toolBar);
        Views::setFrame(btnFacial, QRectF(w - 55, 0, 55, 45));
        btnFacial->setImageEdgeInsets(QMargins(10, 5, 10, 5));
        setFaceButton(false);
        connect(btnFacial, &QAbstractButton::clicked, this, [this] { clickMoreButton(btnFacial); });
    } else if (type == SimpleToolBarTypePicture) {
        btnMore = new Button(toolBar);
        Views::setFrame(btnMore, QRectF(w - 55, 0, 55, 45));
        btnMore->setImageEdgeInsets(QMargins(10, 5, 10, 5));
        setMoreButton(false);
        connect(btnMore, &QAbstractButton::clicked, this, [this] { clickMoreButton(btnMore); });
    }

    KeyboardService &keyboard = KeyboardService::shared();
    connect(&keyboard, &KeyboardService::keyboardWillShow, this,
            [this](const KeyboardService::Event &event) { keyboardWillShow(event.frameEnd.height()); });
    connect(&keyboard, &KeyboardService::keyboardWillHide, this,
            [this](const KeyboardService::Event &) { keyboardWillHide(); });

    // The panel's light grey would be a bright slab on the night page.
    const QColor panel = SkinManage::dayColorOr(QColor(248, 248, 248), QStringLiteral("Function_BK_Color"));
    // Starts just under the host's bottom edge, out of view until clickMoreButton slides it up.
    viewContainer =
        Views::makeView(superView, QRectF(0, superView->height(), superView->width(), kPanelHeight), panel);
    toolView = new ToolView(QRect(0, 0, superView->width(), int(kPanelHeight)), viewContainer);
    toolView->setTextView(textView);
    toolView->setToolViewDelegate(this);
    toolView->viewAttach()->hide();
    btnSenderFacial = new Button(viewContainer);
    // Fills the lowest 40 of the panel's 216.
    Views::setFrame(btnSenderFacial, QRectF(0, 176, w, 40));
    Common::stylePrimaryBarButton(btnSenderFacial);
    btnSenderFacial->setTitle(QStringLiteral("发  送"));
    QFont bold;
    bold.setPixelSize(15);
    bold.setBold(true);
    btnSenderFacial->setFont(bold);
    btnSenderFacial->setEnabled(false);
    connect(btnSenderFacial, &QAbstractButton::clicked, this, &SimpleToolBar::sendAction);
    // textChanged also fires for edits made by code, so the send button follows those as well as
    // typing.
    connect(textView, &QTextEdit::textChanged, this, [this] { didChange(textView); });
    connect(textView, &QTextEdit::cursorPositionChanged, this, &SimpleToolBar::plainAfterMention);
    // With the send button hidden, this type sends its text through the return key, in
    // shouldReturn.
    if (type == SimpleToolBarTypePicture) {
        toolView->pageControlFace()->hide();
        btnSenderFacial->hide();
    }
    // The panel was created after the bar and would otherwise cover it where the two overlap while
    // sliding.
    toolBar->raise();
}

// toolBar is a child of superView and goes with it, not with this object.
SimpleToolBar::~SimpleToolBar() = default;

// Tag 1 means the button shows the keyboard symbol, so the next click leads back to the keyboard;
// clickMoreButton reads it. The null check lets callers set both buttons whatever the bar's type.
void SimpleToolBar::setFaceButton(bool keyboardSymbol)
{
    if (!btnFacial)
        return;
    btnFacial->setImage(SkinManage::imageNamed(keyboardSymbol ? QStringLiteral("chat_bottom_keyboard_nor")
                                                              : QStringLiteral("chat_bottom_smile_nor")));
    btnFacial->setImage(SkinManage::imageNamed(QStringLiteral("chat_bottom_smile_press")),
                        Button::Highlighted);
    Views::setTag(btnFacial, keyboardSymbol ? 1 : 0);
}

void SimpleToolBar::setMoreButton(bool keyboardSymbol)
{
    if (!btnMore)
        return;
    btnMore->setImage(SkinManage::imageNamed(keyboardSymbol ? QStringLiteral("chat_bottom_keyboard_nor")
                                                            : QStringLiteral("toolbar_icon")));
    Views::setTag(btnMore, keyboardSymbol ? 1 : 0);
}

// Places the view at once when ms is 0 or the view is not visible, otherwise slides it. During a
// slide the view's frame is an intermediate one, not yet the target.
void SimpleToolBar::moveTo(QWidget *view, const QRectF &frame, int ms)
{
    if (ms <= 0 || !view->isVisible()) {
        Views::setFrame(view, frame);
        return;
    }
    // The view owns the animation, so it cannot outlive its target. No start value is set, so the
    // slide begins from the current geometry.
    auto *move = new QPropertyAnimation(view, "geometry", view);
    move->setDuration(ms);
    move->setEndValue(frame.toRect());
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

// Parks the bar just below the screen and the panel below the host, without a slide;
// keyboardWillShow brings the bar back. The typed text is kept.
void SimpleToolBar::resetFrame()
{
    const QRectF bar = Views::frame(toolBar);
    Views::setFrame(toolBar, QRectF(bar.x(), kScreenHeight, bar.width(), bar.height()));
    Views::setFrame(viewContainer, QRectF(0, rcSuperView.height(), rcSuperView.width(), kPanelHeight));
    setPanelOpen(false);
}

void SimpleToolBar::setPanelOpen(bool open)
{
    // Over the bar, the open panel is what Escape closes first, as its
    // button does: the text kept, and its keys back.
    Sheets::setOpen(viewContainer, open, [this] { closePanel(); });
}

// Slides only the panel away; the bar's place and the button's symbol are left to
// keyboardWillShow.
void SimpleToolBar::closePanel()
{
    moveTo(viewContainer, QRectF(0, rcSuperView.height(), rcSuperView.width(), kPanelHeight), 300);
    setPanelOpen(false);
    textView->setFocus();
    KeyboardService::shared().show();
}

void SimpleToolBar::keyboardWillShow(int keyboardHeight)
{
    // The service is shared, so its signals also reach a bar whose host is hidden or gone; such a
    // bar must not move.
    if (!theSuperView || !theSuperView->isVisible())
        return;
    const QRectF bar = Views::frame(toolBar);
    // Put at the screen's bottom edge first, so the bar rises with the keyboard wherever it was
    // before. With a screen of 667, a keyboard of 216 and a bar of 45 it ends at y 406.
    Views::setFrame(toolBar, QRectF(bar.x(), kScreenHeight, bar.width(), bar.height()));
    moveTo(toolBar, QRectF(bar.x(), kScreenHeight - keyboardHeight - bar.height(), bar.width(), bar.height()),
           KeyboardService::kAnimationDurationMs);
    moveTo(viewContainer, QRectF(0, rcSuperView.height(), rcSuperView.width(), kPanelHeight), 0);
    setPanelOpen(false);
    setFaceButton(false);
    setMoreButton(false);
    keyboardIsShow = true;
    changeChatViewHeight();
}

// A keyboard closed by the user dismisses the whole bar; one closed by clickMoreButton only makes
// way for the panel, which bTouchFunctionButton tells apart.
void SimpleToolBar::keyboardWillHide()
{
    if (!keyboardIsShow)
        return;
    keyboardIsShow = false;
    if (!bTouchFunctionButton)
        dismissKeyBoard();
    changeChatViewHeight();
}

// Also serves when the panel is up and no keyboard is: the delegate's hideKeyboard is called
// either way. The text is kept.
void SimpleToolBar::dismissKeyBoard()
{
    textView->clearFocus();
    if (keyboardIsShow) {
        // Cleared before hide(), so that a keyboardWillHide coming from it returns at its guard
        // instead of dismissing again.
        keyboardIsShow = false;
        KeyboardService::shared().hide();
    }
    setPanelOpen(false);
    if (delegateFaceToolBar)
        delegateFaceToolBar->hideKeyboard();
    setFaceButton(false);
    setMoreButton(false);
    changeChatViewHeight();
}

bool SimpleToolBar::hasTypedContent() const
{
    return !textView->document()->isEmpty() || !attachList.isEmpty();
}

// The users go with the text, since each entry of aryReplyUser stands for a mention in it. The
// pictures in attachList are not touched.
void SimpleToolBar::clearToolBarData()
{
    textView->clear();
    aryReplyUser.clear();
    didChange(textView);
}

void SimpleToolBar::changeChatViewHeight()
{
    if (delegateFaceToolBar)
        delegateFaceToolBar->toolBarYOffsetChange(Views::frame(toolBar).y());
}

// Swaps keyboard and panel. A one-line bar resting at the host's bottom rises with the panel: in a
// host 667 high the bar goes from 622 to 406 and the panel to 451. If the panel is already up
// under this button, the keyboard returns. Otherwise the bar, perhaps several lines high, keeps
// its height and settles on top of the panel.
void SimpleToolBar::clickMoreButton(Button *sender)
{
    const QRectF bar = Views::frame(toolBar);
    const double rw = rcSuperView.width();
    const double rh = rcSuperView.height();
    if (bar.y() == rh - kBarHeight && bar.height() == kBarHeight) {
        moveTo(toolBar, QRectF(0, rh - kPanelHeight - kBarHeight, rw, kBarHeight), 300);
        moveTo(viewContainer, QRectF(0, rh - kPanelHeight, rw, kPanelHeight), 300);
        changeChatViewHeight();
    } else if (!keyboardIsShow && Views::tag(sender) == 1) {
        closePanel();
        // Going on would take away the focus closePanel has just given and open the panel again.
        return;
    } else {
        moveTo(toolBar, QRectF(0, rh - kPanelHeight - bar.height(), rw, bar.height()), 300);
        moveTo(viewContainer, QRectF(0, rh - kPanelHeight, rw, kPanelHeight), 300);
    }
    // The panel takes the keyboard's place, a desktop's of no height too
    // (the bar then lies at the bottom): the text gives up its focus.
    bTouchFunctionButton = true;
    // bTouchFunctionButton is up during these calls, or keyboardWillHide would take the hiding for
    // the user leaving and dismiss the bar.
    textView->clearFocus();
    if (keyboardIsShow)
        KeyboardService::shared().hide();
    bTouchFunctionButton = false;
    // A hide announced only after this point ends at the guard in keyboardWillHide.
    keyboardIsShow = false;
    // Faces and picture buttons share one panel, so each branch hides the other's content. The
    // symbol set here gives the button tag 1, which sends its next click to closePanel.
    if (sender == btnFacial) {
        toolView->viewAttach()->hide();
        toolView->setFacesShown(true);
        setFaceButton(true);
        setMoreButton(false);
    } else if (sender == btnMore) {
        toolView->setFacesShown(false);
        toolView->viewAttach()->show();
        toolView->viewAttach()->raise();
        setFaceButton(false);
        setMoreButton(true);
    }
    if (sender == btnFacial || sender == btnMore)
        setPanelOpen(true);
}

// Grows the bar upwards with its bottom edge fixed. From 34 to 52, diff is -18: a bar at y 406 and
// 45 high moves to 388 and becomes 63 high, still ending at 451, and the button drops to y 18 to
// stay on the last line.
void SimpleToolBar::willChangeHeight(GrowingTextView *, double height)
{
    const QRectF bar = Views::frame(toolBar);
    const QRectF field = Views::frame(textView);
    const double diff = field.height() - height;
    Views::setFrame(toolBar, QRectF(bar.x(), bar.y() + diff, bar.width(), bar.height() - diff));
    // The box takes its new height, so the next change starts from it.
    Views::setFrame(textView, QRectF(field.x(), field.y(), field.width(), height));
    for (Button *button : {btnFacial, btnMore})
        if (button)
            Views::setFrame(button,
                            QRectF(Views::frame(button).x(), bar.height() - diff - kBarHeight, 55, 45));
}

// Only an empty document disables sending; a single space enables it.
void SimpleToolBar::didChange(GrowingTextView *)
{
    btnSenderFacial->setEnabled(!textView->document()->isEmpty());
}

bool SimpleToolBar::shouldReturn(GrowingTextView *)
{
    tackleRichText();
    return true;
}

void SimpleToolBar::sendAction()
{
    tackleRichText();
}

// Walks the document block by block and run by run, with a line break between blocks. A run is
// tested for a face first, then for an intact mention, and otherwise goes out as it reads.
QString SimpleToolBar::plainTextWithFaceCodes(const QTextDocument *document)
{
    QString out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            out += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const auto face = SYTextAttachment::fromFormat(fragment.charFormat())) {
                // Equal faces side by side share one format and so form one run: three of them
                // give a length of 3 and the code three times.
                for (int i = 0; i < fragment.length(); ++i)
                    out += face->strFaceCHS;
            } else if (const QString token = mentionOf(fragment); !token.isEmpty()) {
                out += token;
            } else {
                out += fragment.text();
            }
        }
    }
    return out;
}

// An empty box still reaches the delegate, as an empty string, so the host decides what that
// means.
void SimpleToolBar::tackleRichText()
{
    if (!delegateFaceToolBar)
        return;
    if (textView->document()->isEmpty()) {
        delegateFaceToolBar->sendTextAction(QString());
        return;
    }
    delegateFaceToolBar->sendTextAction(plainTextWithFaceCodes(textView->document()));
}

// Writes at the end of the text wherever the cursor stands, in a plain format, so that text added
// after a mention doesn't inherit its colour and token.
void SimpleToolBar::appendText(const QString &text)
{
    QTextCursor cursor(textView->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFont(textView->font());
    cursor.insertText(text, format);
    textView->moveCursor(QTextCursor::End);
    didChange(textView);
}

// With bHideBottomTab set the "@" goes to the delegate's hideBottomTab, and mentionRequested is
// not emitted even when there is no delegate.
void SimpleToolBar::replyUserAction()
{
    if (bHideBottomTab) {
        if (delegateFaceToolBar)
            delegateFaceToolBar->hideBottomTab();
        return;
    }
    emit mentionRequested();
}

// Adds the whole "@name" at the end of the text, since eventFilter swallowed the typed "@". A null
// user changes nothing.
void SimpleToolBar::completeChooseUserAction(const std::shared_ptr<UserVo> &user)
{
    if (!user)
        return;
    QTextCursor cursor(textView->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat mention;
    mention.setFont(textView->font());
    mention.setForeground(CommentListCell::kReplyNameColor);
    const QString shown = QLatin1Char('@') + user->strUserName;
    mention.setProperty(kMentionToken, bareToken(*user));
    mention.setProperty(kMentionShown, shown);
    mention.setProperty(kMentionSerial, ++m_mentionSerial);
    cursor.insertText(shown, mention);
    // One entry for each mention, so a user chosen twice is listed twice.
    aryReplyUser.append(user);
    appendText(QStringLiteral(" "));
}

// Puts back the "@" that eventFilter swallowed, unless clickAtButtonEnter is true.
void SimpleToolBar::cancelChooseUserAction(bool clickAtButtonEnter)
{
    if (!clickAtButtonEnter)
        appendText(QStringLiteral("@"));
}

void SimpleToolBar::showKeyboard()
{
    if (!delegateFaceToolBar)
        return;
    delegateFaceToolBar->showKeyboard();
    textView->setFocus();
}

// Looks for a run ending exactly at the position, which must be above 0. In "hi @Li " the mention
// covers 3 to 6: at 7 the run found is the space and the result is false, so the box deletes the
// space itself; at 6 all of "@Li" goes. At the start of a line no run ends there, and the box
// joins the lines as usual.
bool SimpleToolBar::deleteBlankSpace(int position)
{
    const QTextBlock block = textView->document()->findBlock(position - 1);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() + fragment.length() != position)
            continue;
        const QString token = mentionOf(fragment);
        // Plain text, or a mention edited since, is left to be deleted one character at a time.
        if (token.isEmpty())
            return false;
        QTextCursor cursor(textView->document());
        cursor.setPosition(fragment.position());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Takes out one entry only, the latest with this token, so a user mentioned twice stays
        // listed for the other mention.
        for (int i = int(aryReplyUser.size()) - 1; i >= 0; --i) {
            if (bareToken(*aryReplyUser.at(i)) == token) {
                aryReplyUser.removeAt(i);
                break;
            }
        }
        didChange(textView);
        return true;
    }
    return false;
}

void SimpleToolBar::plainAfterMention()
{
    // Typing right after a mention writes text, not more of the name.
    QTextCursor cursor = textView->textCursor();
    if (cursor.hasSelection() || !cursor.charFormat().hasProperty(kMentionToken))
        return;
    QTextCharFormat plain;
    plain.setFont(textView->font());
    // Without a selection this affects only what is typed next. An "x" typed inside "@Li"
    // therefore splits it into "@L", "x" and "i", none of which equals the stored text, and all
    // are sent as plain text.
    cursor.setCharFormat(plain);
    // textCursor() returned a copy, so the new format takes effect only once the cursor is set
    // back.
    textView->setTextCursor(cursor);
}

// Returning true swallows the key, false lets the box handle it. With bEnableAT off, "@" is
// ordinary text and backspace takes a mention apart character by character.
bool SimpleToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // Resets the format just before a key or an input method writes, so the new text is already
    // plain.
    if (watched == textView &&
        ((event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()) ||
         event->type() == QEvent::InputMethod))
        plainAfterMention();
    if (watched == textView && event->type() == QEvent::KeyPress && bEnableAT) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QTextCursor cursor = textView->textCursor();
        const QString text = textView->document()->toPlainText();
        if (key->text() == QLatin1String("@")) {
            // A typed "@" would replace the selection, so the character that counts is the one
            // before the selection's start. toPlainText keeps one character per document position,
            // which makes the index valid.
            const int at = cursor.selectionStart();
            if (at > 0 && isAsciiLetterOrDigit(text.at(at - 1)))
                return false;
            replyUserAction();
            return true;
        }
        // With a selection, backspace removes just the selected text, as the box does by itself.
        if (key->key() == Qt::Key_Backspace && !cursor.hasSelection()) {
            if (cursor.position() > 0 && deleteBlankSpace(cursor.position()))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kerav
