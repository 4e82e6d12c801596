#pragma once

#include <QWidget>

class QLabel;

namespace kerav {

class ImageView;

// The empty-result placeholder: a line of text and a small logo near the bottom.
class NoSearchView : public QWidget
{
    Q_OBJECT
public:
    NoSearchView(const QRectF &frame, const QString &description, QWidget *parent = nullptr);

    QLabel *lblDescription = nullptr;
    ImageView *imgViewIcon = nullptr;
};

} // namespace kerav
