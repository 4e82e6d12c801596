#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QFont;
class QLineEdit;
class QTextEdit;
class QWidget;

namespace kerav {

class Button;
class TableView;
class TableViewCell;

// Common's operations on views and buttons.
namespace Common {

// Edge insets of a button that has its image and title: image above the
// title, image left of the title, title left of the image, s points apart.
void setButtonImageTitlePosition(Button *button, double spacing);
void setButtonImageLeftTitleRight(Button *button, double spacing);
void setButtonImageRightTitleLeft(Button *button, double spacing);
// Moves the title within the width, offset points from its left.
void setButtonTitleHPosition(Button *button, double width, double leftOffset);
// The height a text view needs for its whole text.
double measureHeight(QTextEdit *textView);
// The height of the text in a 15-point text view of that width; 0 for "".
double getTextViewHeight(double width, const QString &text, QWidget *screen);
// A picture of the view at its size.
QImage getImageFromView(QWidget *view);
// The table a cell lies in: its parent, else its parent's parent.
TableView *getTableViewByCell(TableViewCell *cell);
// The fill of a primary button, under a white title: the accent by day, the
// deep accent at night ("Primary_Button_Color"), where white on the accent
// would not read.
QColor primaryButtonColor();
// The primary button's colours in both skins: white on its fill; disabled,
// the skin's muted title on its selection grey (4.2:1 by day, 4.3:1 at
// night), so that it reads as disabled and reads at all. Background pictures
// are dropped.
void stylePrimaryButton(Button *button);
// The same colours on a bar across the screen: square, since its ends are the
// screen's sides.
void stylePrimaryBarButton(Button *button);
// A primary button's title while pressed: its white, faded.
QColor pressedTitleOnFill();
// A text input's colours by palette: its text, a clear base and its hint in
// the skin's hint grey (3:1 at least in both skins). A style sheet that names
// a colour would override them and give the hint half that colour.
void setInputColors(QWidget *input, const QColor &text);
// Makes the button's font smaller, down to the given pixel size, until its
// title fits its width (a chip's name before a cut with "…").
void fitButtonTitle(Button *button, int smallestPixelSize = 10);
// The same for a set of chips shown together: one size, the largest at
// which each title fits (or the smallest size).
void fitButtonTitles(const QList<Button *> &buttons, int smallestPixelSize = 10);
// How far the baseline of a label's words, centred in a row of that
// height, lies below the one a frameless line edit of the row's height
// draws them on: the label centres the line its glyphs take (a Chinese
// face's is taller), the field the line of its own font.
int fieldBelowLabel(const QString &text, const QFont &font, int height);
// Moves a frameless field's typed text down onto the line of the label
// beside it (its hint is centred as the label is, and stays).
void alignFieldTextWithLabel(QLineEdit *field, const QString &label);

} // namespace Common

} // namespace kerav
