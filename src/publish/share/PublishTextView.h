#pragma once

#include <QTextEdit>

namespace kerav {

// The text box of the compose screens: plain and rich text in the skin's
// colours, a placeholder in its own colour, and a return key that the
// screen may refuse (a title has one line).
class PublishTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit PublishTextView(QWidget *parent = nullptr);

    void setRefusesReturn(bool refuses) { m_refusesReturn = refuses; }
    // Colours from the skin: the text, the placeholder and the background.
    void setColors(const QString &textKey, const QString &placeholderKey, const QString &backgroundKey);
    // Room left and right of the text, in points.
    void setSideInset(int inset) { setViewportMargins(inset, 0, inset, 0); }
    // The height the text needs at the current width.
    double fittingHeight() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_refusesReturn = false;
};

} // namespace kerav
