#pragma once

#include <QPixmap>

namespace kerav {

// A picture that stretches only between its end caps: the left `leftCapWidth`
// and top `topCapHeight` points keep their size, as do the parts right of and
// below the one stretched row and column that follow them.
class StretchableImage
{
public:
    QPixmap image;
    int leftCapWidth = 0;
    int topCapHeight = 0;

    bool isNull() const { return image.isNull(); }
};

} // namespace kerav
