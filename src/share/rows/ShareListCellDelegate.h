#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class QWidget;

namespace kerav {

class BlogVo;

// The list that shows share rows: the row tells it what the user did, and
// the list's screen acts.
class ShareListCellDelegate
{
public:
    virtual ~ShareListCellDelegate() = default;
    // Action 0: the author of the record was shielded.
    virtual void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) = 0;
    // The screen whose view carries the row's overlays and tips.
    virtual QWidget *cellActionView() = 0;
    // The row's pictures were tapped: show them from the first; images are
    // [full, shown] address pairs.
    virtual void shareListCellShowPictures(const QList<QVariantList> &images) = 0;
    // The row's video (its play badge) was tapped: play it.
    virtual void shareListCellPlayVideo(const QString &url) = 0;
    // The row's author was tapped: open the profile.
    virtual void shareListCellOpenAuthor(const QString &userId) = 0;
    // The row's link was tapped: route it as the detail routes it.
    virtual void shareListCellOpenLink(const QString &link) = 0;
};

} // namespace kerav
