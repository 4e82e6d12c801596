#pragma once

#include <QImage>
#include <QString>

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

} // namespace Common

} // namespace kerav
