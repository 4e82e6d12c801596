#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace kerav {

class ViewController;

// Opens the photo pager over a screen for the pictures a row or a view of the
// share feature asked to show; the screen calls these, its views never do.
namespace SharePictures {

// Pushes the pager at index, its counter shown; images are [full, shown]
// address pairs. Nothing without a navigation container.
void push(ViewController *over, const QList<QVariantList> &images, qsizetype index);
// Pushes the pager over pictures the user is attaching (local files), at
// index, without its tool button.
void pushAttached(ViewController *over, const QList<QVariantList> &images, qsizetype index);
// Presents one picture without the pager's tool button.
void present(ViewController *over, const QString &address);

} // namespace SharePictures

} // namespace kerav
