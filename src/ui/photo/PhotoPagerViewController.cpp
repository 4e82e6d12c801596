/*
 * Builds the pager, the toolbar and the waiting view, and keeps a small window of pages alive
 * around the current index. viewDidLoad() creates the views and one empty slot per picture;
 * viewWillAppear() then fills the slots around the current index and scrolls there. After that the
 * pager drives it: scrollViewDidScroll() turns the offset into an index, and setCurrentIndex()
 * loads the neighbours and drops pages two away. Signals from the pages lead back here to close
 * the viewer or to offer saving, where the page is found again by its tag.
 */
#include "ui/photo/PhotoPagerViewController.h"

#include "core/Globals.h"
#include "platform/PhotoLibrary.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/photo/PhotoPageView.h"
#include "ui/photo/PhotoPagerDataSource.h"

#include <QHBoxLayout>

#include <cmath>

namespace kerav {

namespace {

constexpr int kPageTagBase = 1000;
constexpr double kPageGap = 20;
constexpr double kToolbarHeight = 44;

// Falls back to 320 by 568 for a dimension the globals do not give as positive, so the frames
// computed from it are not empty.
QSizeF screenSize()
{
    return QSizeF(kScreenWidth > 0 ? kScreenWidth : 320, kScreenHeight > 0 ? kScreenHeight : 568);
}

QString counterText(qint64 index, qint64 count)
{
    // Indexes count from 0, the label from 1: index 0 of 5 reads "1/5".
    return QStringLiteral("%1/%2").arg(index + 1).arg(count);
}

} // namespace

PhotoPagerViewController::PhotoPagerViewController(std::shared_ptr<PhotoPagerDataSource> dataSource,
                                                   qsizetype startWithIndex, QWidget *parent)
    : ViewController(parent), dataSource_(std::move(dataSource)), startWithIndex_(startWithIndex),
      currentIndex_(startWithIndex)
{
    setHidesBottomBarWhenPushed(true);
}

PhotoPagerViewController::~PhotoPagerViewController() = default;

void PhotoPagerViewController::viewDidLoad()
{
    const QSizeF screen = screenSize();
    Views::setBackgroundColor(this, FixedColors::kMediaGround);

    m_imgViewWaiting = new ImageView(ImageRegistry::image(QStringLiteral("waiting_bk.png")), this);
    // Centred sideways and 100 points above the middle, the same centre as the spinner's: on 320
    // by 568 the picture starts at (121.5, 145.5), around the point (160, 184).
    Views::setFrame(m_imgViewWaiting,
                    QRectF((screen.width() - 77) / 2, (screen.height() - 77) / 2 - 100, 77, 77));
    m_imgViewWaiting->hide();
    m_activity = new ActivityIndicatorView(ActivityIndicatorView::WhiteLarge, this);
    m_activity->resize(m_activity->sizeHint());
    m_activity->move(int(screen.width() / 2 - m_activity->width() / 2),
                     int(screen.height() / 2 - 100 - m_activity->height() / 2));
    m_activity->hide();

    // One screen per page plus a 20-point margin each side: pictures stand
    // 40 points apart while swiping.
    scrollView_ = new ScrollView(this);
    Views::setFrame(scrollView_, QRectF(-kPageGap, 0, screen.width() + 2 * kPageGap, screen.height()));
    QColor background = dataSource_ ? dataSource_->imageBackgroundColor() : QColor();
    Views::setBackgroundColor(scrollView_, background.isValid() ? background : FixedColors::kMediaGround);
    scrollView_->setPagingEnabled(true);
    connect(scrollView_, &ScrollView::didScroll, this, &PhotoPagerViewController::scrollViewDidScroll);

    const qint64 count = dataSource_ ? dataSource_->numberOfPhotos() : 0;
    toolbar_ = new QWidget(this);
    Views::setFrame(toolbar_, QRectF(0, screen.height() - kToolbarHeight, screen.width(), kToolbarHeight));
    Views::setBackgroundColor(toolbar_, FixedColors::shade(160));
    m_btnForward = new Button(Button::System, toolbar_);
    m_btnForward->setTitle(QStringLiteral("转发"));
    m_btnShare = new Button(Button::System, toolbar_);
    m_btnShare->setTitle(QStringLiteral("分享"));
    for (Button *button : {m_btnForward, m_btnShare}) {
        button->setTintColor(FixedColors::kOnFill);
        connect(button, &QAbstractButton::clicked, this, [this] { forwardOrShareImage(); });
    }
    m_btnImageNum = new Button(Button::System, toolbar_);
    m_btnImageNum->setTintColor(FixedColors::kOnFill);
    m_btnImageNum->setTitle(counterText(startWithIndex_, count));

    // All three buttons are children of the toolbar, so those left out of the layout are hidden;
    // otherwise they would still show, unplaced. The flags are read only here, so setting them
    // later does not change the toolbar.
    auto *items = new QHBoxLayout(toolbar_);
    items->setContentsMargins(12, 0, 12, 0);
    items->addStretch();
    if (m_bShowImageNumBarBtn) {
        m_bShowToolBarBtn = true;
        items->addWidget(m_btnImageNum);
        m_btnForward->hide();
        m_btnShare->hide();
    } else {
        // With the stretches before and after, the spare width is split 1:3:1 around the two
        // buttons.
        items->addWidget(m_btnForward);
        items->addStretch();
        items->addStretch();
        items->addStretch();
        items->addWidget(m_btnShare);
        m_btnImageNum->hide();
    }
    items->addStretch();
    toolbar_->setVisible(m_bShowToolBarBtn);

    setPrefersNavigationBarHidden(true);
    // Set before updateContentSize(), which reads it. The slots are made from the same number, so
    // pages, slots and content width agree even if the data source grows later.
    photoCount_ = count;
    updateContentSize();
    photoViews_.clear();
    for (qint64 i = 0; i < photoCount_; ++i)
        photoViews_.append(nullptr);
}

void PhotoPagerViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The order matters: the content must be wide enough before the offset is set, and with the
    // index already current, a didScroll caused by the jump finds nothing to change.
    updateContentSize();
    setCurrentIndex(currentIndex_);
    scrollToIndex(currentIndex_);
}

void PhotoPagerViewController::updateContentSize()
{
    if (!scrollView_)
        return;
    const double width = Views::frame(scrollView_).width();
    // At least one page wide, even without pictures. Half the pager's height leaves nothing to
    // scroll vertically.
    scrollView_->setContentSize(
        QSizeF(width * std::max<qint64>(photoCount_, 1), Views::frame(scrollView_).height() / 2));
}

// With a 320-point screen the pager is 360 wide, so page 2 starts at 2 * 360 + 20 = 740. At offset
// 720 it stands 20 points into the pager, which itself starts at -20, so it lines up with the
// screen's left edge.
QRectF PhotoPagerViewController::pageFrame(qint64 index) const
{
    const QRectF pager = Views::frame(scrollView_);
    return QRectF(index * pager.width() + kPageGap, 0, pager.width() - 2 * kPageGap, pager.height());
}

void PhotoPagerViewController::scrollToIndex(qint64 index)
{
    scrollView_->setContentOffset(QPointF(index * Views::frame(scrollView_).width(), 0));
}

void PhotoPagerViewController::updateCounter(qint64 index)
{
    // A negative index, as an offset left of the first page gives, keeps the last text.
    if (index >= 0 && m_btnImageNum)
        m_btnImageNum->setTitle(counterText(index, dataSource_ ? dataSource_->numberOfPhotos() : 0));
}

// Before the view is built this only stores the index, and viewWillAppear() does the loading.
// Three pages stay built as long as the index moves in steps of one: going from 3 to 4 builds 5
// and drops 2. The index itself is not limited here; the load and unload calls ignore slots out of
// range.
void PhotoPagerViewController::setCurrentIndex(qint64 index)
{
    currentIndex_ = index;
    if (!isViewLoaded() || !scrollView_)
        return;
    loadPage(index);
    loadPage(index + 1);
    loadPage(index - 1);
    unloadPage(index + 2);
    unloadPage(index - 2);
    updateCounter(index);
}

void PhotoPagerViewController::loadPage(qint64 index)
{
    if (index < 0 || index >= photoCount_ || index >= photoViews_.size())
        return;
    // A page that is already built is only put back to its unzoomed state, so a zoomed picture is
    // whole again once the index changes.
    if (PhotoPageView *page = photoViews_.at(index)) {
        page->resetZoom();
        return;
    }
    auto *page = new PhotoPageView(pageFrame(index), scrollView_->contentView());
    page->setPager(scrollView_);
    page->index = index;
    Views::setTag(page, int(index) + kPageTagBase);
    if (dataSource_ && !dataSource_->imageAtIndex(index, page))
        page->imageView()->setImage(dataSource_->imageAtIndex(index));
    connect(page, &PhotoPageView::singleTapped, this, &PhotoPagerViewController::toggleChromeDisplay);
    connect(page, &PhotoPageView::longPressed, this, &PhotoPagerViewController::popupActionSheet);
    Views::addSubview(scrollView_->contentView(), page);
    photoViews_[index] = page;
}

// Empties a slot; the page is built anew when the index comes near again.
void PhotoPagerViewController::unloadPage(qint64 index)
{
    if (index < 0 || index >= photoViews_.size())
        return;
    if (PhotoPageView *page = photoViews_.at(index)) {
        page->hide();
        // The deletion waits for the event loop because this can run inside the page's own mouse
        // handler, which drags the pager and so changes the index. Detaching the page takes it out
        // of the content view at once, so a lookup by tag no longer finds it.
        page->deleteLater();
        page->setParent(nullptr);
        photoViews_[index] = nullptr;
    }
}

PhotoPageView *PhotoPagerViewController::pageAt(qint64 index) const
{
    if (index < 0 || index >= photoViews_.size())
        return nullptr;
    return photoViews_.at(index);
}

int PhotoPagerViewController::loadedPageCount() const
{
    int count = 0;
    for (const auto &page : photoViews_)
        count += page ? 1 : 0;
    return count;
}

void PhotoPagerViewController::scrollViewDidScroll()
{
    const double width = Views::frame(scrollView_).width();
    if (width <= 0)
        return;
    // The index is that of the page at the pager's left edge: with a width of 360, offset 719
    // gives 1 and 720 gives 2. Rounding to float first lifts a quotient such as 1.9999999999 to 2,
    // so a tiny shortfall in the offset does not pick the page before.
    const qint64 index = qint64(std::floor(float(scrollView_->contentOffset().x() / width)));
    // Scrolling reports many offsets per page, and setCurrentIndex() resets the zoom, so it runs
    // only when the index changes.
    if (index != currentIndex_)
        setCurrentIndex(index);
}

void PhotoPagerViewController::isHideActivity(bool hide)
{
    // The spinner is created after the waiting picture, so this one check covers both.
    if (!m_activity)
        return;
    m_imgViewWaiting->setVisible(!hide);
    m_activity->setVisible(!hide);
    if (hide)
        m_activity->stopAnimating();
    else
        m_activity->startAnimating();
}

void PhotoPagerViewController::toggleChromeDisplay()
{
    // Sent before the viewer leaves, while it is still in its navigation stack or presented.
    emit closeRequested();
    NavigationController *navigation = navigationController();
    // Popping needs another controller to return to and this viewer in the stack; in other cases
    // the viewer is dismissed.
    if (navigation && navigation->viewControllers().size() > 1 &&
        navigation->viewControllers().contains(this)) {
        navigation->popViewController(true);
        return;
    }
    dismissViewController(true);
}

void PhotoPagerViewController::popupActionSheet(PhotoPageView *page)
{
    if (!page)
        return;
    // The sheet keeps the tag, not the page, since the page may be unloaded before a button is
    // chosen.
    const int tag = Views::tag(page);
    auto *sheet =
        new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"), {QStringLiteral("保存图片")});
    sheet->setObjectName(QStringLiteral("PhotoSaveSheet"));
    QPointer<PhotoPagerViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self, tag](int buttonIndex) {
        // Index 0 is "取消".
        if (self && buttonIndex == 1)
            self->saveImageOfPageWithTag(tag);
    });
    sheet->show(window());
}

void PhotoPagerViewController::saveImageOfPageWithTag(int tag)
{
    // Null when the page has been unloaded meanwhile; a null image is then passed on.
    auto *page = qobject_cast<PhotoPageView *>(Views::viewWithTag(scrollView_->contentView(), tag));
    const QImage image = page ? page->imageView()->image().toImage() : QImage();
    // The callback may come after the viewer has closed; the tip is then dropped.
    QPointer<PhotoPagerViewController> self(this);
    PhotoLibrary::saveImage(
        image,
        [self](bool saved, const QString &error) {
            if (!self)
                return;
            Common::bubbleTip(
                saved ? QStringLiteral("已保存到系统相册") : QStringLiteral("保存失败，%1").arg(error), self);
        },
        this);
}

void PhotoPagerViewController::forwardOrShareImage()
{
    // Forwarding and sharing a picture are not offered yet.
}

} // namespace kerav
