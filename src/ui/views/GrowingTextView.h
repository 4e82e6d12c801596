#pragma once

#include <QTextEdit>

namespace kerav {

class GrowingTextView;

// What a growing text view tells its owner; every operation is optional.
class GrowingTextViewDelegate
{
public:
    virtual ~GrowingTextViewDelegate() = default;
    // Before the view takes its new height.
    virtual void willChangeHeight(GrowingTextView *view, double height) {}
    virtual void didChange(GrowingTextView *view) {}
    // A typed line break: answering true keeps it out of the text.
    virtual bool shouldReturn(GrowingTextView *view) { return false; }
};

// A text box of one to a few lines that grows with its text. It refuses an
// edit that would make the text longer than kMaxLength characters (a picture
// counts one) and a deletion in an empty text. Pasting text pastes it; a
// paste of a picture without text inserts nothing and posts
// "CustomPasteNotify" with this view as the object, so only the owner of the
// box reacts.
class GrowingTextView : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 1000;

    explicit GrowingTextView(QWidget *parent = nullptr);

    void setDelegate(GrowingTextViewDelegate *delegate) { m_delegate = delegate; }
    void setMinNumberOfLines(int lines);
    void setMaxNumberOfLines(int lines);
    int minNumberOfLines() const { return m_minLines; }
    int maxNumberOfLines() const { return m_maxLines; }
    void setAnimationDurationMs(int ms) { m_animationMs = ms; }

    // Characters of the text, a picture counting one.
    int textLength() const;
    // The height the text needs, within the line limits.
    double measuredHeight() const;
    // Measures again and grows or shrinks, telling the delegate first; also
    // tells it that the text changed. Call after changing the text in code.
    void refreshHeight();

    // Whether a paste or typed text of this length fits.
    bool accepts(int added, int removed) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    double lineHeight() const;
    double chromeHeight() const;

    GrowingTextViewDelegate *m_delegate = nullptr;
    int m_minLines = 1;
    int m_maxLines = 3;
    int m_animationMs = 100;
    double m_height = 0;
};

} // namespace kerav
