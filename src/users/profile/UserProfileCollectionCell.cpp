/*
 * Shows collected shares as a card grid inside a single table row that has to be as tall as its
 * content. New data reloads the grid, the layout's content height is measured, and a changed
 * height goes to the host, which keeps it for the page. Cards come from the shared row provider;
 * taps go to the host, while a card's removal shortens the list, is signalled and starts the same
 * measuring again.
 */
#include "users/profile/UserProfileCollectionCell.h"

#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/views/ShareRowProvider.h"
#include "users/profile/ProfileCollectionReusableView.h"

#include <QResizeEvent>

namespace kerav {

UserProfileCollectionCell::UserProfileCollectionCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent), m_shares(std::make_shared<BlogList>())
{
    auto layout = std::make_unique<HMWaterflowLayout>();
    layout->setColCount(2);
    layout->setDelegate(this);
    // The collection view takes ownership of the layout; this plain pointer stays for measuring
    // and for detaching in the destructor.
    m_layout = layout.get();
    m_collection = new CollectionView(std::move(layout), this);
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Views::setBackgroundColor(m_collection, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setSelectionStyle(SelectionNone);
    m_header = new ProfileCollectionReusableView(m_collection->contentView());
    layoutHeader();
}

UserProfileCollectionCell::~UserProfileCollectionCell()
{
    // The collection view is a child and is destroyed only after this destructor has run.
    // Detaching keeps it and its layout from calling an object that is already partly gone.
    m_collection->setDataSource(nullptr);
    m_collection->setDelegate(nullptr);
    m_layout->setDelegate(nullptr);
}

void UserProfileCollectionCell::setUserVo(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    m_header->setData(user);
    layoutHeader();
}

// The panel takes the head of the grid; the cards of a shown collection
// never meet it, as it is only shown for a private one.
void UserProfileCollectionCell::layoutHeader()
{
    const double h = m_header->constraintViewH;
    m_header->setVisible(h > 0);
    m_header->setGeometry(0, 0, std::max(width(), 1), int(h));
    if (h > 0)
        m_header->raise();
}

void UserProfileCollectionCell::setData(const std::shared_ptr<BlogList> &shares)
{
    // The list is shared with the caller, not copied, so a removal here also changes the caller's
    // list. Null becomes an empty list, which lets the other methods use m_shares unchecked.
    m_shares = shares ? shares : std::make_shared<BlogList>();
    reload();
}

void UserProfileCollectionCell::reload()
{
    const double screenWidth = width() > 0 ? width() : 320;
    // Two columns share what is left after 24 and 7 points: 320 gives (320 - 31) * 0.5 = 144.5.
    // Set before the reload, because waterflowLayout computes card heights from it. A row without
    // a width yet counts as 320 wide.
    fCellWidth = (screenWidth - 24 - 7) * 0.5;
    m_collection->reloadData();
    contentSizeChanged();
}

void UserProfileCollectionCell::setHost(QObject *owner, ProfileCollectionRowHost *host)
{
    // The owner is held weakly, so host() returns null once it is destroyed, although m_host still
    // has the old address.
    m_hostOwner = owner;
    m_host = host;
}

void UserProfileCollectionCell::contentSizeChanged()
{
    const qint64 h = qint64(m_layout->collectionViewContentSize().height() + 5);
    ProfileCollectionRowHost *host = this->host();
    // The equality test ends the cycle: the host may answer a new height by reloading the page,
    // which fills this row and measures it again, now with the same result.
    if (!host || h == host->collectionRowHeight())
        return;
    m_collection->setGeometry(0, 0, width(), int(h));
    ++m_reloads;
    // Comes last because the host may re-enter this row from here; grid size and counter are
    // already up to date.
    host->setCollectionRowHeight(h);
}

void UserProfileCollectionCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    m_collection->setGeometry(0, 0, width(), std::max(height(), 1));
    layoutHeader();
}

int UserProfileCollectionCell::numberOfItems(CollectionView *)
{
    return int(m_shares->size());
}

CollectionViewCell *UserProfileCollectionCell::cellForItem(CollectionView *collectionView, int item)
{
    ShareRowProvider *rows = ShareRowProvider::shared();
    if (!rows)
        return new CollectionViewCell(QString());
    // A card can keep the callback longer than this row exists; the weak pointer then turns it
    // into a no-op.
    QPointer<UserProfileCollectionCell> self(this);
    return rows->collectedCard(collectionView, m_shares->value(item),
                               [self](const std::shared_ptr<BlogVo> &blog) {
                                   if (self)
                                       self->cancelStoreCollection(blog);
                               });
}

void UserProfileCollectionCell::didSelectItem(CollectionView *collectionView, int item)
{
    collectionView->deselectItem(item, true);
    if (ProfileCollectionRowHost *host = this->host())
        host->openCollectedShare(m_shares->value(item));
}

double UserProfileCollectionCell::waterflowLayout(HMWaterflowLayout *, double, int item)
{
    const std::shared_ptr<BlogVo> blog = m_shares->value(item);
    ShareRowProvider *rows = ShareRowProvider::shared();
    // Without a share or a provider the card gets height 0 and takes up no room of its own.
    return blog && rows ? rows->collectedCardHeight(*blog, fCellWidth) : 0;
}

void UserProfileCollectionCell::cancelStoreCollection(const std::shared_ptr<BlogVo> &blog)
{
    m_shares->removeAll(blog);
    // Before the redraw: a new height reloads the page, which fills the row
    // from its list again.
    emit shareRemoved(blog);
    reload();
}

} // namespace kerav
