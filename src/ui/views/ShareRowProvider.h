#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class BlogVo;
class CollectionView;
class CollectionViewCell;
class TableView;
class TableViewCell;
class ViewController;

// The share feature's rows for lists that other features show (a profile's
// shares, praised and collected shares). The share feature installs its
// rows at set-up; a list above ui but beside share reaches them only here.
class ShareRowProvider
{
public:
    // The user shielded the share's author from the row.
    using Shielded = std::function<void(const std::shared_ptr<BlogVo> &blog)>;
    // The server cancelled the collection of the card's share.
    using Uncollected = std::function<void(const std::shared_ptr<BlogVo> &blog)>;

    virtual ~ShareRowProvider() = default;

    // A row of the feed's kind for a share, dequeued from or made for the
    // table. The row opens its author and pictures over screen and shows
    // its waiting overlay and tips on it.
    virtual TableViewCell *shareRow(TableView *table, const std::shared_ptr<BlogVo> &blog,
                                    ViewController *screen, Shielded shielded) = 0;
    virtual double shareRowHeight(const BlogVo &blog, double tableWidth) const = 0;

    // A card of the collected-shares grid, with its cancel button.
    virtual CollectionViewCell *collectedCard(CollectionView *view, const std::shared_ptr<BlogVo> &blog,
                                              Uncollected uncollected) = 0;
    virtual double collectedCardHeight(const BlogVo &blog, double cardWidth) const = 0;

    // The installed rows; null until a feature installs them (then lists
    // show empty rows of no height).
    static ShareRowProvider *shared();
    static void install(std::unique_ptr<ShareRowProvider> provider);
};

} // namespace kerav
