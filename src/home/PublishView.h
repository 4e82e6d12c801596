#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QLabel;

namespace kerav {

class Button;
class ImageView;

// The panel the home screen's middle button opens: over a dimmed screen a
// strip of three entries (share, vote, question) rises from behind the tab
// bar. A chosen entry is told to the home screen (entryChosen), which
// presents its compose screen and closes the panel once it shows; a tap on
// the dimmed area or the middle button closes the panel without a choice;
// the home screen selects its tab again when told closed().
class PublishView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kStripHeight = 118;
    static constexpr double kPictureSize = 48;
    enum Entry { EntryShare = 0, EntryVote = 1, EntryQuestion = 2 };

    explicit PublishView(const QRectF &frame, QWidget *parent = nullptr);
    ~PublishView() override;

    // Shows the panel: it fades in, then its strip rises.
    void open();
    void beginningAnimation();
    void closeView(bool animated);
    void resetView();
    void refreshSkin();
    // Plays the choice, then tells entryChosen.
    void choose(Entry entry);

    QSizeF sizeBound;
    double fTabWdith = 0;
    QWidget *visualEffectView = nullptr;
    QWidget *viewContainer = nullptr;
    QList<ImageView *> pictures; // share, vote, question
    QList<QLabel *> labels;
    QList<Button *> buttons;
    QList<QWidget *> separators;
    bool bShow = false;
    int mainTabType = 0;
    QPointer<Button> btnHomePop;

    bool isShown() const { return bShow; }
    const QList<Button *> &entryButtons() const { return buttons; }

    // The strip's top when open and at rest.
    double openTop() const;
    double restTop() const { return sizeBound.height(); }

signals:
    void closed();
    // An entry was chosen: its compose screen should open.
    void entryChosen(Entry entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the open panel without a choice, as a tap beside it does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A choice plays until the panel is laid out again: a second press
    // meanwhile (a double click's) chooses nothing more.
    bool m_choosing = false;
    // Each opening and closing is a move of its own; what an earlier move
    // left pending (a fade, a rise, a turn of the middle button) does
    // nothing once another has begun, so a double click on the middle
    // button ends as its last click asked.
    int m_move = 0;
    bool isMove(int move) const { return move == m_move; }
    void buildEntry(int index, const QString &picture, const QString &title);
    void placePicture(int index, double size);
    void turnMiddleButton(double degrees, const QString &picture, int move);
    void finishClosing();
};

} // namespace kerav
