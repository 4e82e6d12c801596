#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

namespace kerav {

class AlbumFolderListViewController;
class Button;
class ImageView;
class NavigationController;

// The album home: my albums and the public albums, each a folder grid in a
// stack of its own, chosen by two tabs at the foot.
class PhotoAlbumViewController : public ViewController
{
    Q_OBJECT
public:
    explicit PhotoAlbumViewController(QWidget *parent = nullptr);
    ~PhotoAlbumViewController() override;

    // 0 my albums, 1 public albums.
    int tabType() const { return mainTabType; }
    Button *albumTabButton(int tab) const { return tab == 0 ? myAlbumBtn : publicAlbumBtn; }
    NavigationController *gridStack(int tab) const;
    AlbumFolderListViewController *grid(int tab) const;
    QWidget *tabBar() const { return viewTab; }

    void hideBottomTabBar(bool hide);
    void selectTab(Button *button);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    QList<ViewController *> appearanceChildren() const override;

private:
    int mainTabType = 1;
    QWidget *viewTab = nullptr;
    ImageView *imgViewTabLine = nullptr;
    Button *myAlbumBtn = nullptr;
    Button *publicAlbumBtn = nullptr;
    QPointer<NavigationController> myAlbumNavigationController;
    QPointer<NavigationController> publicAlbumNavigationController;
    QPointer<AlbumFolderListViewController> myAlbumListViewController;
    QPointer<AlbumFolderListViewController> publicAlbumListViewController;

    void initTabBar();
    void switchViewController();
    NavigationController *current() const;
};

} // namespace kerav
