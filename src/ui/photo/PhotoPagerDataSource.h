#pragma once

#include <QColor>
#include <QPixmap>

namespace kerav {

class PhotoPageView;

// What the photo viewer asks of its pictures. Only numberOfPhotos() is
// required; the others answer "not provided" unless overridden.
class PhotoPagerDataSource
{
public:
    virtual ~PhotoPagerDataSource() = default;

    virtual qint64 numberOfPhotos() const = 0;

    // Preferred: fills the page itself; answers false when not provided.
    virtual bool imageAtIndex(qint64 index, PhotoPageView *photoView) { return false; }
    // Used when the above is not provided; a null picture leaves the page empty.
    virtual QPixmap imageAtIndex(qint64 index) { return {}; }
    // Background of the pager; invalid means black.
    virtual QColor imageBackgroundColor() const { return {}; }
};

} // namespace kerav
