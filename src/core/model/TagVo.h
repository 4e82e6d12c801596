#pragma once

#include <QString>

namespace kerav {

// A tag ("话题") of shares, messages and activities, or a row of the search
// home (essence category, hot keyword, hot topic, share-type category).
class TagVo
{
public:
    QString strID; // empty, never null, when the server sends null
    QString strTagName;
    QString strTagDesc;
    QString strTagType; // the server's "orgFlag", kept as received
    bool bChecked = false;
    qint64 nFrequency = 0;
    // "essence", "hotSearch", "hotTag", "blog", "vote" or "qa"; null for the
    // tags of posts and of the choosers.
    QString strSearchType;
};

} // namespace kerav
