#pragma once

#include "share/rows/ShareListCellDelegate.h"

#include <QString>

namespace kerav {

class ViewController;

// What a share's row or header leads to, opened over a screen: the screens
// call these when their views ask, the views never do.
namespace ShareOpen {

// Pushes the user's profile over the screen, the tab bar hidden under it;
// false when nothing was pushed (no navigation container, no profile screen).
bool profile(ViewController *over, const QString &userId);

} // namespace ShareOpen

// The one opener of what a share row asks for: a list of share rows derives
// from it and names the screen to open over; the row's pictures (from the
// first), its video, its author's profile and its link (routed as the
// detail routes it) then open the same way under every list.
class ShareRowOpener : public ShareListCellDelegate
{
public:
    void shareListCellShowPictures(const QList<QVariantList> &images) override;
    void shareListCellPlayVideo(const QString &url) override;
    void shareListCellOpenAuthor(const QString &userId) override;
    void shareListCellOpenLink(const QString &link) override;

protected:
    // The screen that what the row asks for opens over; null opens nothing.
    virtual ViewController *shareRowScreen() = 0;
    // Before a screen is pushed over shareRowScreen() (the feed hides its
    // home's tabs).
    virtual void shareRowWillPush() {}
};

} // namespace kerav
