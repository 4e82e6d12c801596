/*
 * Builds photo pagers and shows them through the navigation container of the given screen. Both
 * push variants share one helper and differ in a single pager setting, while a lone picture is
 * presented instead. With no screen, no container or nothing to show, the call ends before a pager
 * is made.
 */
#include "share/SharePictures.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"

#include <memory>

namespace kerav::SharePictures {

namespace {

void pushPager(ViewController *over, const QList<QVariantList> &images, qsizetype index, bool attached)
{
    NavigationController *navigation = over ? over->navigationController() : nullptr;
    if (!navigation || images.isEmpty())
        return;
    // Only an empty list is caught above, so the caller must pass an index that lies inside
    // images.
    auto *viewer = new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(images), index);
    if (attached)
        viewer->setBShowToolBarBtn(false);
    else
        viewer->setBShowImageNumBarBtn(true);
    navigation->pushViewController(viewer, true);
}

} // namespace

void push(ViewController *over, const QList<QVariantList> &images, qsizetype index)
{
    pushPager(over, images, index, false);
}

void pushAttached(ViewController *over, const QList<QVariantList> &images, qsizetype index)
{
    pushPager(over, images, index, true);
}

void present(ViewController *over, const QString &address)
{
    NavigationController *navigation = over ? over->navigationController() : nullptr;
    if (!navigation || address.isEmpty())
        return;
    // The data source takes [full, shown] pairs, so the one address fills both places of a single
    // pair, shown at index 0.
    auto *viewer = new PhotoPagerViewController(
        std::make_shared<WebPhotoDataSource>(QList<QVariantList>{QVariantList{address, address}}), 0);
    viewer->setBShowToolBarBtn(false);
    navigation->presentViewController(viewer, true);
}

} // namespace kerav::SharePictures
