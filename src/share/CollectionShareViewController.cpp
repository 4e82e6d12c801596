/*
 * Fetches the user's collected posts page by page into aryShare and serves that list to a
 * two-column grid. A pull beyond the top reloads from page one, and scrolling to the end asks for
 * the next page; both go through loadNewData(). Requests carry a serial number, so only the newest
 * reply changes the list, the page number and the end flag. The grid reads its items by index from
 * aryShare, so each change of the list is followed by a reload.
 */
#include "share/CollectionShareViewController.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ShareConverter.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "share/ShareDetailViewController.h"
#include "share/ShareHomeViewController.h"
#include "ui/alerts/CommonAlerts.h"

#include <QJsonValue>

#include <algorithm>

namespace kerav {

namespace {

// Takes the flag as a boolean or a number. Any other value, such as a missing one, reads as 0 and
// so as not the last page.
bool lastPageFlag(const QVariant &value)
{
    const QJsonValue flag =
        value.typeId() == QMetaType::QJsonValue ? value.toJsonValue() : QJsonValue::fromVariant(value);
    return flag.isBool() ? flag.toBool() : flag.toDouble() != 0;
}

// The reply's posts: the call hands them over as the JSON array they came in.
QList<std::shared_ptr<BlogVo>> postsOf(const QVariant &data)
{
    // JSON that yields no list becomes an empty one, so the caller sees a page without posts
    // rather than a failure.
    if (data.typeId() == QMetaType::QJsonValue || data.typeId() == QMetaType::QJsonArray)
        return ServerProvider::getBlogListByJSONArray(QJsonValue::fromVariant(data))
            .value_or(QList<std::shared_ptr<BlogVo>>());
    return listOf<BlogVo>(data);
}

} // namespace

CollectionShareViewController::CollectionShareViewController() = default;

// The grid and its layout hold plain pointers to this object, and as a child the grid is destroyed
// only after this destructor has run. Clearing them keeps late callbacks from reaching a
// half-destroyed controller.
CollectionShareViewController::~CollectionShareViewController()
{
    if (collectionViewStore) {
        collectionViewStore->setDataSource(nullptr);
        collectionViewStore->setDelegate(nullptr);
    }
    if (waterFlowLayout)
        waterFlowLayout->setDelegate(nullptr);
}

void CollectionShareViewController::viewDidLoad()
{
    // The view comes first, because the reply to the first request reloads the grid.
    initView();
    initData();
}

void CollectionShareViewController::initView()
{
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("NOTIFY_REFRESH_SKIN"), this,
                                                    [this](const Notification &) { refreshSkin(); });
    auto layout = std::make_unique<HMWaterflowLayout>();
    layout->setColCount(2);
    layout->setDelegate(this);
    // Taken before the layout moves into the grid, which owns it from then on.
    waterFlowLayout = layout.get();
    collectionViewStore = new CollectionView(std::move(layout), this);
    collectionViewStore->setGeometry(rect());
    collectionViewStore->setAutoFillBackground(true);
    collectionViewStore->setAlwaysBounceVertical(true);
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    collectionViewStore->setDataSource(this);
    collectionViewStore->setDelegate(this);
    const double screenWidth = kScreenWidth > 0 ? kScreenWidth : width();
    // Half of what is left for two columns: a screen of 375 gives (375 - 31) * 0.5 = 172. Card
    // heights are computed for this width.
    fCellWidth = (screenWidth - 24 - 7) * 0.5;
    connect(collectionViewStore, &ScrollView::didScroll, this, &CollectionShareViewController::scrolled);
    // Only a release beyond the limit reloads: an offset of -61 does, -60 does not.
    connect(collectionViewStore, &ScrollView::didEndDragging, this, [this] {
        if (collectionViewStore->contentOffset().y() < -kPullToRefresh)
            loadNewData(true);
    });
}

void CollectionShareViewController::initData()
{
    nPage = 1;
    aryShare.clear();
    loadNewData(true);
}

void CollectionShareViewController::resizeEvent(QResizeEvent *)
{
    // A resize may arrive before viewDidLoad() has made the grid.
    if (collectionViewStore)
        collectionViewStore->setGeometry(rect());
}

void CollectionShareViewController::scrolled()
{
    // Reaching the end asks for the next page.
    const double bottom = collectionViewStore->contentOffset().y() + collectionViewStore->height();
    // Content no taller than the view never asks for more, since its end is in sight from the
    // start. With content 2000 and height 600, an offset of 1399 is enough; the 1 absorbs
    // fractional offsets.
    const double content = collectionViewStore->contentSize().height();
    if (!m_pending && !m_noMoreData && !aryShare.isEmpty() && content > collectionViewStore->height() &&
        bottom >= content - 1)
        loadNewData(false);
}

// A refresh goes out even while another request is pending and overtakes it, whereas a next page
// waits its turn.
void CollectionShareViewController::loadNewData(bool refresh)
{
    if (refresh)
        nPage = 1;
    else if (m_pending)
        return; // one next page at a time
    // Serials start at 1, which leaves 0 in m_pending to mean idle. If request 4 is pending and a
    // refresh takes 5, reply 4 no longer matches and changes nothing, not even m_pending.
    const quint64 serial = ++m_serial;
    m_pending = serial;
    const auto user = Common::getCurrentUserVo();
    ServerProvider::getCollectionBlog(
        nPage, user ? user->strUserID : QString(),
        guarded(this, [this, serial, refresh](std::shared_ptr<ServerReturnInfo> info) {
            // A reply overtaken by a newer request is dropped.
            if (serial != m_serial)
                return;
            m_pending = 0;
            if (info->bSuccess) {
                const auto posts = postsOf(info->data);
                if (refresh) {
                    // Mended: an empty first page clears the grid too.
                    aryShare = posts;
                } else {
                    // A post already in the list, from an earlier page or from this same reply, is
                    // not added twice. Posts without a streamId can't be compared, so they are all
                    // appended.
                    for (const auto &post : posts) {
                        const bool shown =
                            !post->streamId.isEmpty() &&
                            std::any_of(aryShare.cbegin(), aryShare.cend(),
                                        [&post](const auto &s) { return s->streamId == post->streamId; });
                        if (!shown)
                            aryShare.append(post);
                    }
                }
                // An empty or failed reply leaves the number as it is, so the next request asks
                // for the same page again.
                if (!posts.isEmpty())
                    ++nPage;
                collectionViewStore->reloadData();
            } else {
                Common::tipAlert(info->strErrorMsg);
            }
            // A failure clears the flag, which lets a later scroll to the end try again.
            m_noMoreData = info->bSuccess && lastPageFlag(info->data2);
        }));
}

void CollectionShareViewController::refreshSkin()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    collectionViewStore->reloadData();
}

void CollectionShareViewController::cancelStoreCollection(const std::shared_ptr<BlogVo> &blog)
{
    // Matches the very object the card was given, not an equal streamId.
    aryShare.removeIf([&blog](const std::shared_ptr<BlogVo> &s) { return s == blog; });
    collectionViewStore->reloadData();
}

double CollectionShareViewController::waterflowLayout(HMWaterflowLayout *, double, int item)
{
    // value() answers null for an index outside the list, and such an item gets height 0.
    const auto blog = aryShare.value(item);
    return blog ? StoreCollectionCell::heightFor(*blog, fCellWidth) : 0;
}

int CollectionShareViewController::numberOfItems(CollectionView *)
{
    return int(aryShare.size());
}

CollectionViewCell *CollectionShareViewController::cellForItem(CollectionView *collectionView, int item)
{
    // The cast holds because cells under this identifier are created just below. A reused cell
    // still shows its former post until setEntity() replaces it.
    auto *cell = static_cast<StoreCollectionCell *>(
        collectionView->dequeueReusableCell(StoreCollectionCell::kReuseIdentifier));
    if (!cell)
        cell = new StoreCollectionCell;
    cell->setEntity(aryShare.value(item));
    cell->setDelegate(this);
    return cell;
}

void CollectionShareViewController::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    const auto blog = aryShare.value(item);
    auto *detail = ShareDetailViewController::makeFor(blog);
    if (!detail)
        return;
    // The home screen is told before the push, and its navigation controller is preferred to this
    // page's own.
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
    NavigationController *navigation =
        shareHomeViewController ? shareHomeViewController->navigationController() : navigationController();
    if (!navigation) {
        // Nothing has taken over the new page yet, so it must be deleted here.
        delete detail;
        return;
    }
    navigation->pushViewController(detail, true);
}

} // namespace kerav
