/*
 * Keeps two folder grids, each inside its own navigation stack, and shows one at a time above a
 * shared tab bar. viewDidLoad() builds both stacks hidden, then the bar, and then selects the
 * first tab. Later clicks go through selectTab(), which restyles the buttons and hides the old
 * stack, and on to switchViewController(), which sizes and shows the new one. mainTabType decides
 * which stack current() returns, and resizing and appearance handling both follow that answer.
 */
#include "album/PhotoAlbumViewController.h"
#include "album/AlbumColors.h"

#include "album/AlbumFolderListViewController.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

namespace kerav {

namespace {

// Darker than the tab icons' orange, so the title reads on the light bar.
constexpr double kTabHeight = 50;

// The pressed picture is found by name: "tab_my_album" uses "tab_my_album_h" while highlighted, so
// both images are needed for each tab.
Button *tabButton(QWidget *parent, const QString &title, const QString &image)
{
    auto *button = new Button(parent);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    button->setFont(font);
    button->setTitle(title);
    button->setTitleColor(AlbumColors::tabTitle());
    button->setTitleColor(skin("Accent_Deep_Color"), Button::Highlighted);
    button->setImage(SkinManage::imageNamed(image));
    button->setImage(SkinManage::imageNamed(image + QStringLiteral("_h")), Button::Highlighted);
    Common::setButtonImageTitlePosition(button, 3);
    return button;
}

NavigationController *stackOf(AlbumFolderListViewController *grid, QWidget *parent)
{
    auto *stack = new NavigationController(grid, parent);
    stack->setNavigationBarHidden(true);
    return stack;
}

} // namespace

PhotoAlbumViewController::PhotoAlbumViewController(QWidget *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("相册"));
    setPrefersNavigationBarHidden(true);
    setHidesBottomBarWhenPushed(true);
}

PhotoAlbumViewController::~PhotoAlbumViewController() = default;

// Any tab number but 0 gives the public stack; the answer is null before viewDidLoad() and after
// the stack is destroyed, as QPointer clears itself.
NavigationController *PhotoAlbumViewController::gridStack(int tab) const
{
    return tab == 0 ? myAlbumNavigationController : publicAlbumNavigationController;
}

AlbumFolderListViewController *PhotoAlbumViewController::grid(int tab) const
{
    return tab == 0 ? myAlbumListViewController : publicAlbumListViewController;
}

void PhotoAlbumViewController::viewDidLoad()
{
    Views::setBackgroundColor(view(), AlbumColors::page());
    const bool grids[] = {true, false};
    // The number passed to the grid matches the tab numbers: 0 for my albums, 1 for the public
    // ones.
    for (bool mine : grids) {
        auto *grid = new AlbumFolderListViewController(mine ? 0 : 1);
        grid->setHome(this);
        NavigationController *stack = stackOf(grid, view());
        addChildViewController(stack);
        stack->hide();
        if (mine) {
            myAlbumListViewController = grid;
            myAlbumNavigationController = stack;
        } else {
            publicAlbumListViewController = grid;
            publicAlbumNavigationController = stack;
        }
    }
    initTabBar();
    // selectTab() returns early when the tab is already chosen. Starting from 1 makes the
    // selection of tab 0 below count as a change; starting from 0 would leave both stacks hidden.
    mainTabType = 1;
    selectTab(myAlbumBtn);
}

void PhotoAlbumViewController::initTabBar()
{
    viewTab = Views::makeView(view(), QRectF(0, kScreenHeight - kTabHeight, kScreenWidth, kTabHeight),
                              AlbumColors::tabBar());
    viewTab->setObjectName(QStringLiteral("viewTab"));
    imgViewTabLine = new ImageView(SkinManage::imageNamed(QStringLiteral("tab_line")), viewTab);
    Views::setFrame(imgViewTabLine, QRectF(0, 0, kScreenWidth, 1.5));
    const double half = kScreenWidth / 2;
    myAlbumBtn = tabButton(viewTab, QStringLiteral("我的相册"), QStringLiteral("tab_my_album"));
    myAlbumBtn->setObjectName(QStringLiteral("myAlbumBtn"));
    Views::setFrame(myAlbumBtn, QRectF(0, 0, half, kTabHeight));
    publicAlbumBtn = tabButton(viewTab, QStringLiteral("公共相册"), QStringLiteral("tab_public_album"));
    publicAlbumBtn->setObjectName(QStringLiteral("publicAlbumBtn"));
    // The second button takes the width left over by the first, so the two meet without a gap
    // however the halving comes out.
    Views::setFrame(publicAlbumBtn, QRectF(half, 0, kScreenWidth - half, kTabHeight));
    // The divider is centred in the bar: (50 - 20) / 2 leaves 15 points above and below it.
    Views::makeView(viewTab, QRectF(half, 15, 0.5, 20), AlbumColors::line());
    connect(myAlbumBtn, &Button::clicked, this, [this] { selectTab(myAlbumBtn); });
    connect(publicAlbumBtn, &Button::clicked, this, [this] { selectTab(publicAlbumBtn); });
}

// Any button other than publicAlbumBtn, null included, counts as my albums. The buttons must exist
// by now, since both are restyled without a check.
void PhotoAlbumViewController::selectTab(Button *button)
{
    const int tapped = button == publicAlbumBtn ? 1 : 0;
    if (tapped == mainTabType)
        return;
    // Must be read before mainTabType changes, because current() goes by it.
    NavigationController *old = current();
    mainTabType = tapped;
    // Sets the normal look only: the chosen tab wears its pressed colour and picture at rest, and
    // the highlighted look from tabButton() stays as it was.
    const auto mark = [](Button *b, bool chosen, const QString &image) {
        b->setTitleColor(chosen ? skin("Accent_Deep_Color") : AlbumColors::tabTitle());
        b->setImage(SkinManage::imageNamed(chosen ? image + QStringLiteral("_h") : image));
    };
    mark(myAlbumBtn, tapped == 0, QStringLiteral("tab_my_album"));
    mark(publicAlbumBtn, tapped == 1, QStringLiteral("tab_public_album"));
    // The old stack gets its disappearance calls around hide() only while this screen is itself
    // showing; otherwise it is hidden without them.
    if (old && old != current() && isAppeared()) {
        old->beginAppearanceTransition(false, false);
        old->hide();
        old->endAppearanceTransition();
    } else if (old && old != current()) {
        old->hide();
    }
    switchViewController();
}

// Scroll-to-top is switched off on both grids first and then on for the chosen one, so the two
// never both have it.
void PhotoAlbumViewController::switchViewController()
{
    for (AlbumFolderListViewController *grid :
         {myAlbumListViewController.data(), publicAlbumListViewController.data()})
        if (grid)
            grid->setScrollsToTop(false);
    NavigationController *stack = current();
    if (!stack)
        return;
    // resizeEvent() resizes only the current stack, so one that was hidden during a resize takes
    // its size here.
    stack->setGeometry(view()->rect());
    const bool appearing = isAppeared();
    if (appearing)
        stack->beginAppearanceTransition(true, false);
    stack->show();
    stack->raise();
    if (appearing)
        stack->endAppearanceTransition();
    if (auto *grid =
            mainTabType == 0 ? myAlbumListViewController.data() : publicAlbumListViewController.data())
        grid->setScrollsToTop(true);
    // Raising the stack put it above its siblings, the tab bar among them, so the bar has to be
    // raised after it.
    if (viewTab)
        viewTab->raise();
}

NavigationController *PhotoAlbumViewController::current() const
{
    return mainTabType == 0 ? myAlbumNavigationController.data() : publicAlbumNavigationController.data();
}

void PhotoAlbumViewController::hideBottomTabBar(bool hide)
{
    if (viewTab)
        viewTab->setVisible(!hide);
}

void PhotoAlbumViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (NavigationController *stack = current())
        stack->setGeometry(view()->rect());
}

// Only the chosen stack is reported, which keeps the hidden one out of this screen's appearance
// changes.
QList<ViewController *> PhotoAlbumViewController::appearanceChildren() const
{
    if (NavigationController *stack = current())
        return {stack};
    return {};
}

} // namespace kerav
