/*
 * Shows the folders of an AlbumFolderListModel in a grid and turns taps into navigation.
 * viewDidLoad() builds the grid and then starts the first load; the model's foldersChanged makes
 * the grid ask again for its count and cells. A tap pushes the album's picture screen, while a
 * cell's delete request goes through a question to the model. What setHome() stores decides the
 * grid's height, the tab bar and where back leads, so it has to be called before the view loads.
 */
#include "album/AlbumFolderListViewController.h"
#include "album/AlbumColors.h"

#include "album/AlbumCells.h"
#include "album/AlbumFolderListModel.h"
#include "album/AlbumGridLayout.h"
#include "album/AlbumImageListViewController.h"
#include "album/CreateAlbumViewController.h"
#include "album/PhotoAlbumViewController.h"
#include "core/Globals.h"
#include "core/model/AlbumInfoVO.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

AlbumFolderListViewController::AlbumFolderListViewController(int albumType, QWidget *parent)
    : QNavigationViewController(parent), m_model(new AlbumFolderListModel(albumType, this))
{
    setTitle(m_model->title());
    followModelCallsSmall(m_model, this);
    connect(m_model, &AlbumFolderListModel::foldersChanged, this, [this] {
        // A notification or refreshData() can load the model before viewDidLoad() has made the
        // grid, hence the test.
        if (m_grid)
            m_grid->reloadData();
    });
}

AlbumFolderListViewController *AlbumFolderListViewController::initGroupAlbumWithID(const QString &groupID)
{
    auto *grid = new AlbumFolderListViewController(3);
    grid->m_model->groupID = groupID;
    return grid;
}

AlbumFolderListViewController::~AlbumFolderListViewController()
{
    // The grid is a child of view() and can outlive this part of the object; clearing both
    // pointers keeps it from calling into a half-destroyed screen.
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        m_grid->setDelegate(nullptr);
    }
}

void AlbumFolderListViewController::setHome(PhotoAlbumViewController *home)
{
    homeViewController = home;
    fromViewToAlbumType = 0;
}

void AlbumFolderListViewController::setUser(const QString &userID, const QString &userName)
{
    m_model->setUser(userID, userName);
    // For type 2 the title contains the user's name, so it is read again here. The top bar's text
    // is set only in viewDidLoad(), which is why the user must be known by then.
    setTitle(m_model->title());
}

bool AlbumFolderListViewController::insideHome() const
{
    // Only types 0 and 1 can count as part of the home. Without setHome() fromViewToAlbumType
    // stays 1, and even those behave as screens pushed on their own.
    return (m_model->albumType() == 0 || m_model->albumType() == 1) && fromViewToAlbumType != 1;
}

void AlbumFolderListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(view(), AlbumColors::page());
    if (m_model->albumType() == 0) {
        Button *create = Utils::buttonWithTitle(
            QStringLiteral("创建相册"), Utils::getNavRightBtnFrame({140, 76}), this, [this] {
                if (navigationController())
                    navigationController()->pushViewController(new CreateAlbumViewController, true);
            });
        create->setObjectName(QStringLiteral("btnCreateAlbum"));
        setRightBarButton(create);
    }
    setTopNavBarTitle(m_model->title());

    // Both heights take off the 5 by which the grid starts below the navigation bar; inside the
    // home another 50 stays free at the bottom.
    const double height =
        insideHome() ? kScreenHeight - NAV_BAR_HEIGHT - 55 : kScreenHeight - NAV_BAR_HEIGHT - 5;
    m_grid = makeAlbumGrid(view(), QStringLiteral("collectionViewAlbumList"), QSizeF(160, 160),
                           QRectF(0, NAV_BAR_HEIGHT + 5, kScreenWidth, height), this);
    // A newly made child widget lies above its siblings, so the top bar and the waiting image are
    // lifted over the grid again.
    if (viewTop)
        viewTop->raise();
    if (imgViewWaiting)
        imgViewWaiting->raise();
    // Comes last, so that the grid exists when the answer arrives.
    m_model->load();
}

void AlbumFolderListViewController::viewWillAppear(bool animated)
{
    QNavigationViewController::viewWillAppear(animated);
    // Brings back the tab bar that didSelectItem() hid, once the user returns from an album's
    // pictures.
    if (insideHome() && homeViewController)
        homeViewController->hideBottomTabBar(false);
}

void AlbumFolderListViewController::refreshData()
{
    m_model->load();
}

void AlbumFolderListViewController::setScrollsToTop(bool on)
{
    if (m_grid)
        m_grid->setScrollsToTop(on);
}

void AlbumFolderListViewController::backButtonClicked()
{
    // A grid in the home is not itself the page to pop: back pops the controller that holds the
    // home. If the home has no controller nothing happens, and the base's back is not run either.
    if (insideHome() && homeViewController) {
        if (NavigationController *outer = homeViewController->navigationController())
            outer->popViewController(true);
        return;
    }
    QNavigationViewController::backButtonClicked();
}

int AlbumFolderListViewController::numberOfItems(CollectionView *)
{
    return int(m_model->folders().size());
}

CollectionViewCell *AlbumFolderListViewController::cellForItem(CollectionView *collectionView, int item)
{
    auto *cell = collectionView->reusableCell<AlbumFolderListCell>([this] {
        auto *made = new AlbumFolderListCell;
        // Connected where the cell is made, not on each use: a reused cell would otherwise gather
        // connections and ask the delete question several times for one tap.
        connect(made, &AlbumFolderListCell::deleteRequested, this,
                &AlbumFolderListViewController::deleteAlbum);
        return made;
    });
    // value() gives a null pointer for an index outside the list, so such a cell gets no album and
    // no delete.
    const auto album = m_model->folders().value(item);
    cell->initWithAlbumInfo(album, album && m_model->canDelete(*album));
    return cell;
}

void AlbumFolderListViewController::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    const auto album = m_model->folders().value(item);
    if (!album || !navigationController())
        return;
    auto *pictures = new AlbumImageListViewController(album, m_model->albumType());
    if (homeViewController)
        homeViewController->hideBottomTabBar(true);
    navigationController()->pushViewController(pictures, true);
}

void AlbumFolderListViewController::deleteAlbum(const std::shared_ptr<AlbumInfoVO> &album)
{
    if (!album || !Common::ask(AlbumFolderListModel::deleteQuestion(*album), this))
        return;
    // The grid is not touched here: the album leaves it through foldersChanged, after the server's
    // answer.
    m_model->remove(album);
}

} // namespace kerav
