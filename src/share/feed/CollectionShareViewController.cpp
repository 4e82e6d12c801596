#include "share/feed/CollectionShareViewController.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/Notices.h"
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
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareHomeViewController.h"
#include "ui/lists/PagedCollectionAdapter.h"

#include <QJsonValue>

namespace kerav {

namespace {

// The reply's posts: the call hands them over as the JSON array they came in.
QList<std::shared_ptr<BlogVo>> postsOf(const QVariant &data)
{
    if (data.typeId() == QMetaType::QJsonValue || data.typeId() == QMetaType::QJsonArray)
        return ServerProvider::getBlogListByJSONArray(QJsonValue::fromVariant(data))
            .value_or(QList<std::shared_ptr<BlogVo>>());
    return listOf<BlogVo>(data);
}

} // namespace

CollectionShareViewController::CollectionShareViewController()
    : m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setFetch([](int page, ServerResultBlock result) {
        const auto user = Common::getCurrentUserVo();
        ServerProvider::getCollectionBlog(page, user ? user->strUserID : QString(), std::move(result));
    });
    m_list->setRecordType<BlogVo>(postsOf);
    // A post collected again moves up the list: a later page repeats it.
    m_list->setRecordId<BlogVo>([](const BlogVo &blog) { return blog.streamId; });
}

CollectionShareViewController::~CollectionShareViewController()
{
    if (collectionViewStore)
        collectionViewStore->setDelegate(nullptr);
    if (waterFlowLayout)
        waterFlowLayout->setDelegate(nullptr);
}

void CollectionShareViewController::viewDidLoad()
{
    initView();
    m_list->refresh();
}

void CollectionShareViewController::initView()
{
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    auto layout = std::make_unique<HMWaterflowLayout>();
    layout->setColCount(2);
    layout->setDelegate(this);
    waterFlowLayout = layout.get();
    collectionViewStore = new CollectionView(std::move(layout), this);
    collectionViewStore->setGeometry(rect());
    collectionViewStore->setAutoFillBackground(true);
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    collectionViewStore->setDelegate(this);
    const double screenWidth = kScreenWidth > 0 ? kScreenWidth : width();
    fCellWidth = (screenWidth - 24 - 7) * 0.5;
    m_grid = new PagedCollectionAdapter(collectionViewStore, this, m_list);
    m_grid->setCell<BlogVo>([this](CollectionView *view, const std::shared_ptr<BlogVo> &blog, int) {
        auto *cell = static_cast<StoreCollectionCell *>(
            view->dequeueReusableCell(StoreCollectionCell::kReuseIdentifier));
        if (!cell)
            cell = new StoreCollectionCell;
        cell->setEntity(blog);
        cell->setDelegate(this);
        return cell;
    });
}

QList<std::shared_ptr<BlogVo>> CollectionShareViewController::aryShare() const
{
    return m_list->records<BlogVo>();
}

void CollectionShareViewController::resizeEvent(QResizeEvent *)
{
    if (collectionViewStore)
        collectionViewStore->setGeometry(rect());
}

void CollectionShareViewController::loadNewData(bool refresh)
{
    if (refresh)
        m_list->refresh();
    else
        m_list->loadMore();
}

void CollectionShareViewController::refreshSkin()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(collectionViewStore, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    collectionViewStore->reloadData();
}

void CollectionShareViewController::cancelStoreCollection(const std::shared_ptr<BlogVo> &blog)
{
    m_list->removeRecords<BlogVo>([&blog](const std::shared_ptr<BlogVo> &s) { return s == blog; });
}

double CollectionShareViewController::waterflowLayout(HMWaterflowLayout *, double, int item)
{
    const auto blog = m_list->recordAt<BlogVo>(item);
    return blog ? StoreCollectionCell::heightFor(*blog, fCellWidth) : 0;
}

void CollectionShareViewController::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    const auto blog = m_list->recordAt<BlogVo>(item);
    auto *detail = ShareDetailViewController::makeFor(blog);
    if (!detail)
        return;
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
    NavigationController *navigation =
        shareHomeViewController ? shareHomeViewController->navigationController() : navigationController();
    if (!navigation) {
        delete detail;
        return;
    }
    navigation->pushViewController(detail, true);
}

} // namespace kerav
