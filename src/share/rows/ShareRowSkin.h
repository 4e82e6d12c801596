#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>

namespace kerav {

// What a share row draws from the skin, looked up once per skin (and per
// bundle of skins) rather than once per row filled.
struct ShareRowSkin
{
    int skin = -1;
    QString root;
    QPixmap qaType, shareType, voteType, answers, comments, time, arrow, videoPlay, placeholder, link, praise;
    QColor page, title, timeText, line, linkText, content, counts;
    QHash<QString, QPixmap> levels;

    // The pictures and colours of the skin in use.
    static const ShareRowSkin &current();
    // A level's badge by its picture's name, looked up once per skin.
    static QPixmap levelImage(const QString &name);
};

} // namespace kerav
