/*
 * Supplies lists elsewhere with share rows and collected cards through one provider object, and
 * registers the factories that build the share home and detail screens from a map of parameters. A
 * cell is dequeued or created, given its single RowActions child, loaded with the callbacks of the
 * current request and then handed back. Taps in the cell travel through that child either to the
 * callbacks or to the opening code inherited from ShareRowOpener. Registering the screens also
 * installs the provider.
 */
#include "share/ShareModule.h"

#include "share/feed/ShareHomeViewController.h"

#include "activity/ActivityService.h"
#include "core/model/BlogVo.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "share/ShareOpen.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/StoreCollectionCell.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/ShareRowProvider.h"

namespace kerav {

namespace {

// A row's delegate that forwards to the list that asked for the row; a child
// of the row, so it lives and is reused with it.
class RowActions : public QObject, public ShareRowOpener, public StoreCollectionCellDelegate
{
public:
    explicit RowActions(QObject *row) : QObject(row) {}

    // Searches the row's direct children, so a reused cell gets its existing object back instead
    // of gaining another one each time it is dequeued. The class has no Q_OBJECT macro, so
    // qobject_cast cannot pick it out and dynamic_cast is used.
    static RowActions *of(QWidget *row)
    {
        for (QObject *child : row->children()) {
            if (auto *actions = dynamic_cast<RowActions *>(child))
                return actions;
        }
        return new RowActions(row);
    }

    // Turns null by itself when the screen is destroyed; a tap on a surviving cell then opens
    // nothing, because ShareRowOpener checks for null. Collected cards never set it.
    QPointer<ViewController> screen;
    ShareRowProvider::Shielded shielded;
    ShareRowProvider::Uncollected uncollected;

    void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) override
    {
        // Other action numbers are ignored here. The callback is tested first because a collected
        // card's object never receives one.
        if (action == 0 && shielded)
            shielded(blog);
    }
    QWidget *cellActionView() override { return screen; }
    ViewController *shareRowScreen() override { return screen; }
    void cancelStoreCollection(const std::shared_ptr<BlogVo> &blog) override
    {
        if (uncollected)
            uncollected(blog);
    }
};

class ShareRows : public ShareRowProvider
{
public:
    TableViewCell *shareRow(TableView *table, const std::shared_ptr<BlogVo> &blog, ViewController *screen,
                            Shielded shielded) override
    {
        // The static cast holds only as long as this identifier is used for ShareListCell alone.
        // With nothing to reuse, the result is null and a new cell is made.
        auto *cell =
            static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
        if (!cell)
            cell = new ShareListCell;
        RowActions *actions = RowActions::of(cell);
        // Overwritten on every request, since a reused cell still carries the screen and callback
        // of its previous use.
        actions->screen = screen;
        actions->shielded = std::move(shielded);
        cell->setDelegate(actions);
        cell->setEntity(blog);
        return cell;
    }
    double shareRowHeight(const BlogVo &blog, double tableWidth) const override
    {
        // Measured by a static function, so a row can be sized before any cell exists for it.
        return ShareListCell::heightFor(blog, tableWidth);
    }
    CollectionViewCell *collectedCard(CollectionView *view, const std::shared_ptr<BlogVo> &blog,
                                      Uncollected uncollected) override
    {
        auto *cell = static_cast<StoreCollectionCell *>(
            view->dequeueReusableCell(StoreCollectionCell::kReuseIdentifier));
        if (!cell)
            cell = new StoreCollectionCell;
        RowActions *actions = RowActions::of(cell);
        actions->uncollected = std::move(uncollected);
        cell->setEntity(blog);
        cell->setDelegate(actions);
        return cell;
    }
    double collectedCardHeight(const BlogVo &blog, double cardWidth) const override
    {
        return StoreCollectionCell::heightFor(blog, cardWidth);
    }
};

} // namespace

void ShareModule::installShareRows()
{
    // Ownership of the provider passes to the installer.
    ShareRowProvider::install(std::make_unique<ShareRows>());
}

void ShareModule::registerScreens()
{
    installShareRows();
    // The detail of an activity lists who signed up with the people library's
    // user list, which cannot reach the activity service itself.
    CommonUserListViewController::setSignupSource(&ActivityService::getActivityUserList);
    ScreenRegistry::add(QStringLiteral("ShareModule"), QStringLiteral("ShareHomeViewController"),
                        [](const QVariantMap &) -> ViewController * { return new ShareHomeViewController; });
    // {"streamId", "strBlogType"}: the post to open.
    ScreenRegistry::add(QStringLiteral("ShareModule"), QStringLiteral("ShareDetailViewController"),
                        [](const QVariantMap &parameters) -> ViewController * {
                            // The post starts with just its id and type from the map. An absent
                            // key gives an invalid QVariant, which reads as an empty string, so a
                            // missing parameter does not stop the screen from being made.
                            auto blog = std::make_shared<BlogVo>();
                            blog->streamId = parameters.value(RouteKey::streamId).toString();
                            blog->setType(parameters.value(RouteKey::strBlogType).toString());
                            auto *detail = new ShareDetailViewController;
                            detail->setM_originalBlogVo(blog);
                            detail->setStrNotifyCommentID(
                                parameters.value(RouteKey::strNotifyCommentID).toString());
                            return detail;
                        });
    Routes::addPlaceholders();
}

} // namespace kerav
