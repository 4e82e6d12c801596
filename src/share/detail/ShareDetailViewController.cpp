/*
 * Shows one post as a scrolling table: the post is the table's header view, its comments, praises
 * or answers are the rows, and a title bar and a button bar frame it. User actions go to the
 * model, whose signals come back through connections made in the constructor and redraw the views.
 * Those views exist only from viewDidLoad on, so several handlers test a pointer first. The post
 * has to be set before that, because viewDidLoad builds the header from it and then starts the
 * request. Scrolling, resizing and the sliding bars share m_barsHidden and m_completedAnimate,
 * which decide where the bars rest and whether scrolling may move them.
 */
#include "share/detail/ShareDetailViewController.h"

#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/ShareNotices.h"
#include "share/ShareOpen.h"
#include "share/SharePictures.h"
#include "share/ShareStyle.h"
#include "share/detail/PraiseAnimation.h"
#include "share/detail/PraiseListCell.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"
#include "ui/views/TableNoDataView.h"

#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVariantAnimation>
#include <QtMath>

#include <utility>

namespace kerav {

namespace {

using ShareStyle::systemFont;

// Used by the resting layout, the slide and the scroll test alike; if they disagreed, the bar
// would jump at the end of a slide or count as away while at rest.
constexpr double kBottomHeight = 50;
constexpr double kSectionHeight = 43.5;
// The empty list's note alone: no band of the page's grey below it.
constexpr double kEmptyHeight = TableNoDataView::kPanelHeight;
constexpr int kBarsAnimationMs = 200;
const QString kActivityPage = QStringLiteral("activityDetailPage");

} // namespace

// Returns null for a missing post, silently, and for a post without a streamId, after an alert, so
// callers have to test the result. The new screen has no parent yet and belongs to the caller
// until it is pushed.
ShareDetailViewController *ShareDetailViewController::makeFor(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog)
        return nullptr;
    if (blog->streamId.isEmpty()) {
        Common::tipAlert(QStringLiteral("数据异常，请求失败"));
        return nullptr;
    }
    auto *detail = new ShareDetailViewController;
    detail->setM_originalBlogVo(blog);
    return detail;
}

ShareDetailViewController::ShareDetailViewController()
{
    setPrefersNavigationBarHidden(true);
    m_model = new ShareDetailModel(this);
    // Connected before any view exists, which is why the handlers for rows, footer and post test
    // their views first.
    connectModel();
}

void ShareDetailViewController::setM_originalBlogVo(const std::shared_ptr<BlogVo> &blog)
{
    m_model->setOriginal(blog);
}

// Has to be set before the first page of comments is asked for: the fetch looks at this id only
// for page 1 with no comments held.
void ShareDetailViewController::setStrNotifyCommentID(const QString &commentID)
{
    m_model->setNotifyCommentID(commentID);
}

void ShareDetailViewController::connectModel()
{
    followModelCalls(m_model, this);
    connect(m_model, &ShareDetailModel::blogLoaded, this, [this] {
        refreshView();
        refreshHeaderView();
    });
    // A change to the post redraws the bars and the rows but not the header view; only blogLoaded
    // passes the post to that as well.
    connect(m_model, &ShareDetailModel::blogChanged, this, &ShareDetailViewController::refreshView);
    connect(m_model, &ShareDetailModel::rowsChanged, this, [this] {
        if (tableViewShare)
            reloadList();
    });
    connect(m_model, &ShareDetailModel::footerChanged, this, &ShareDetailViewController::setFooter);
    connect(m_model, &ShareDetailModel::postPraised, this, &ShareDetailViewController::onPostPraised);
    // The input is emptied only once the comment has gone out, so a failed send leaves the text in
    // place.
    connect(m_model, &ShareDetailModel::commentSent, this, [this] {
        if (simpleToolBar) {
            simpleToolBar->clearToolBarData();
            simpleToolBar->dismissKeyBoard();
        }
    });
    connect(m_model, &ShareDetailModel::postDeleted, this, [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    connect(m_model, &ShareDetailModel::shareInfoReady, this,
            [this] { BusinessCommon::shareContentToThirdPlatform(this, m_model->shareInfo()); });
}

ShareDetailViewController::~ShareDetailViewController()
{
    // The observer's function captures this, so it has to go before the screen does.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The table is a child widget and is destroyed after this destructor body, when the overrides
    // of this class can no longer be called. Clearing both pointers keeps it from calling back in
    // between.
    if (tableViewShare) {
        tableViewShare->setDataSource(nullptr);
        tableViewShare->setDelegate(nullptr);
    }
}

void ShareDetailViewController::viewDidLoad()
{
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRefreshShareDetail, this,
                                                    [this](const Notification &) { refreshShareData(); });

    tableViewShare = new TableView(TableView::Plain, this);
    tableViewShare->setObjectName(QStringLiteral("detailTable"));
    tableViewShare->setSeparatorStyle(TableView::SeparatorNone);
    tableViewShare->setBackgroundColor(skin("Page_BK_Color"));
    tableViewShare->setDataSource(this);
    tableViewShare->setDelegate(this);
    tableViewShare->setLoadMoreEnabled(true);
    // Blank room below the last row, of no height until reloadList needs it. It lets a short list
    // hold a scroll offset that its own rows could not reach.
    m_listRoom = new QWidget;
    m_listRoom->setObjectName(QStringLiteral("listRoom"));
    tableViewShare->setTableFooterView(m_listRoom);
    connect(tableViewShare, &TableView::loadMoreRequested, this, &ShareDetailViewController::footerRereshing);
    connect(tableViewShare, &TableView::willBeginDragging, this,
            [this] { m_scrollOffsetY = tableViewShare->contentOffset(); });
    connect(tableViewShare, &TableView::didScroll, this, &ShareDetailViewController::onTableScrolled);
    // A click on the page lets the page and arrow keys scroll it.
    tableViewShare->setFocusPolicy(Qt::ClickFocus);

    // Built from the post the opener handed in, so there is something to show before the server
    // replies. The screen-sized frame is provisional: refreshTableHeaderView sets the real height
    // whenever heightChanged comes.
    shareHeaderView =
        new ShareDetailHeaderView(QRectF(0, 0, kScreenWidth, kScreenHeight), this, m_model->original());
    connect(shareHeaderView, &ShareDetailHeaderView::heightChanged, this,
            &ShareDetailViewController::refreshTableHeaderView);
    connect(shareHeaderView, &ShareDetailHeaderView::collectRequested, m_model,
            &ShareDetailModel::toggleCollect);
    connect(m_model, &ShareDetailModel::collectReplied, shareHeaderView,
            &ShareDetailHeaderView::collectReplied);
    connect(shareHeaderView, &ShareDetailHeaderView::picturesRequested, this,
            [this](const QList<QVariantList> &images, qsizetype index) {
                SharePictures::push(this, images, index);
            });
    connect(shareHeaderView, &ShareDetailHeaderView::votePictureRequested, this,
            [this](const QString &address) { SharePictures::present(this, address); });
    connectHeader();
    // Taps on the comment bar are not the body's (a drag is no tap at all:
    // the drag arbiter takes it for the table).
    shareHeaderView->setBodyTapFilter(
        [this](const QPoint &inScreen) { return !commentBarContains(inScreen); });
    tableViewShare->setTableHeaderView(shareHeaderView);

    // Both bars must exist before layoutPage, which tests only the table and then places all
    // three. Being created after the table, they are also stacked above it. The request goes out
    // last, so even an immediate reply finds every view in place.
    initNavBar();
    initBottomBar();
    rewardView = new RewardView(QRectF(0, 0, kScreenWidth, kScreenHeight - 50), this);
    // Takes a function instead of a post, so the post is read when it is needed and not fixed
    // here, before the request has been made.
    rewardView->setRewarded(this, [this] { return m_model->blog(); });
    layoutPage();
    refreshData();
}

void ShareDetailViewController::initNavBar()
{
    viewNavBar = Views::makeView(this, QRectF(0, 0, kScreenWidth, NAV_BAR_HEIGHT), skin("Theme_Color"));
    viewNavBar->setObjectName(QStringLiteral("navBar"));
    btnBack = NavigationBar::makeBackButton(skin("Nav_Btn_Tint_Color"), viewNavBar,
                                            QRectF(0, kStatusBarHeight, 44, 44));
    connect(btnBack, &QAbstractButton::clicked, this, [this] {
        // A comment typed and not sent is not dropped unasked (one that is
        // out ends whatever becomes of the screen).
        if (!Common::mayDropEdits(simpleToolBar && simpleToolBar->hasTypedContent() && !m_model->isSending(),
                                  this))
            return;
        if (navigationController())
            navigationController()->popViewController(true);
    });
    setBackControl(btnBack);
    lblTitle = new Label(viewNavBar);
    lblTitle->setObjectName(QStringLiteral("titleLabel"));
    lblTitle->setFont(Common::fontWithName(QStringLiteral("Helvetica-Bold"), 18));
    lblTitle->setAlignment(Qt::AlignCenter);
    QPalette pal = lblTitle->palette();
    pal.setColor(QPalette::WindowText, skin("Nav_Bar_Title_Color"));
    lblTitle->setPalette(pal);
    lblTitle->setText(QStringLiteral("正文"));
    // Leaving 60 free on both sides keeps the title centred and clear of the 44 wide buttons. At a
    // screen width of 375 it gets 255, ending at 315, and the right button starts at 331.
    Views::setFrame(lblTitle, QRectF(60, kStatusBarHeight, kScreenWidth - 120, 44));
    btnRight = new Button(viewNavBar);
    btnRight->setObjectName(QStringLiteral("moreButton"));
    btnRight->setImage(SkinManage::imageNamed(QStringLiteral("nav_btn_more")));
    btnRight->setTintColor(skin("Nav_Btn_Tint_Color"));
    Views::setFrame(btnRight, QRectF(kScreenWidth - 44, kStatusBarHeight, 44, 44));
    connect(btnRight, &QAbstractButton::clicked, this, &ShareDetailViewController::doShare);
}

// Makes every button once, all hidden, for all kinds of post; refreshView then picks which ones
// show. The bar itself stays hidden too until a post has loaded, as its buttons depend on the kind
// and the owner.
void ShareDetailViewController::initBottomBar()
{
    viewBottom = Views::makeView(this, QRectF(), skin("ShareView_Bottom_bg"));
    viewBottom->setObjectName(QStringLiteral("bottomBar"));
    viewTabLine = Views::makeView(viewBottom, QRectF(), skin("ShareView_Sep_bg"));
    // Each button reports its own BottomButton value to one shared handler. It is captured by
    // value because the click comes long after this function has returned.
    auto make = [this](BottomButton which, const QString &title, const char *image) {
        auto *button = new Button(viewBottom);
        button->setFont(systemFont(13));
        button->setTitle(title);
        button->setTitleColor(skin("Tab_Item_Color"));
        if (SkinManage::getCurrentSkin() == SkinManage::kDaySkin)
            button->setTitleColor(QColor(88, 76, 72), Button::Highlighted);
        button->setImage(SkinManage::imageNamed(QString::fromLatin1(image)));
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, which] { bottomButtonAction(which); });
        return button;
    };
    btnDelete = make(BottomButton::DeleteOrReward, QString(), "btn_share_delete");
    btnReply = make(BottomButton::Reply, QStringLiteral("评论"), "btn_share_comment");
    btnPraise = make(BottomButton::Praise, QStringLiteral("赞"), "btn_share_praise");
    btnInviteAnswer = make(BottomButton::InviteAnswer, QStringLiteral("邀请回答"), "btn_invite_answer");
    btnAddAnswer = make(BottomButton::AddAnswer, QStringLiteral("添加回答"), "btn_add_answer");
    viewSeparate1 = Views::makeView(viewBottom, QRectF(), skin("Wire_Frame_Color"));
    viewSeparate2 = Views::makeView(viewBottom, QRectF(), skin("Wire_Frame_Color"));
    viewSeparate1->hide();
    viewSeparate2->hide();
    praiseAnimation = new PraiseAnimation(btnPraise);
    praiseAnimation->setObjectName(QStringLiteral("postPraiseAnimation"));
    viewBottom->hide();
}

void ShareDetailViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPage();
}

void ShareDetailViewController::layoutPage()
{
    // A resize can arrive before viewDidLoad has made the views.
    if (!tableViewShare)
        return;
    const double w = width();
    const double h = height();
    // These are the two resting positions. Hidden bars lie just outside the page, one above and
    // one below, and the table takes the full height; otherwise the table gets what the bars
    // leave. The targets in animateBars have to match these frames.
    if (m_barsHidden) {
        Views::setFrame(viewNavBar, QRectF(0, -NAV_BAR_HEIGHT, w, NAV_BAR_HEIGHT));
        Views::setFrame(viewBottom, QRectF(0, h, w, kBottomHeight));
        Views::setFrame(tableViewShare, QRectF(0, 0, w, h));
    } else {
        Views::setFrame(viewNavBar, QRectF(0, 0, w, NAV_BAR_HEIGHT));
        Views::setFrame(viewBottom, QRectF(0, h - kBottomHeight, w, kBottomHeight));
        Views::setFrame(tableViewShare, QRectF(0, NAV_BAR_HEIGHT, w, h - NAV_BAR_HEIGHT - kBottomHeight));
    }
    Views::setFrame(viewTabLine, QRectF(0, 0, w, 0.5));
    layoutBottomBar();
}

// Gives the buttons in their order from left to right. It asks isHidden and not isVisible, because
// isVisible is false for every child while the bar itself is hidden, and refreshView lays the
// buttons out before it shows the bar.
QList<Button *> ShareDetailViewController::shownBottomButtons() const
{
    QList<Button *> shown;
    for (Button *button : {btnDelete, btnReply, btnPraise, btnInviteAnswer, btnAddAnswer})
        if (button && !button->isHidden())
            shown.append(button);
    return shown;
}

void ShareDetailViewController::layoutBottomBar()
{
    const QList<Button *> shown = shownBottomButtons();
    viewSeparate1->setVisible(shown.size() > 1);
    viewSeparate2->setVisible(shown.size() > 2);
    if (shown.isEmpty())
        return;
    // The return above keeps this from dividing by zero. With a width of 375 and three buttons
    // each gets 125, and the lines stand at 124.5 and 249.5. With two buttons the share is 187.5,
    // one line stands at 187 and the second is hidden.
    const double part = width() / double(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        Views::setFrame(shown[i], QRectF(part * i, 0, part, kBottomHeight));
        Common::setButtonImageLeftTitleRight(shown[i], 10);
    }
    Views::setFrame(viewSeparate1, QRectF(part - 0.5, 8.5, 0.5, 32));
    Views::setFrame(viewSeparate2, QRectF(part * 2 - 0.5, 8.5, 0.5, 32));
    // Raised because the buttons cover the full width and would otherwise paint over the lines.
    viewSeparate1->raise();
    viewSeparate2->raise();
}

void ShareDetailViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setPrefersNavigationBarHidden(true);
    // Back from a screen it opened (a sign-up, a profile), the page shows its
    // bars and its back arrow again, as scrolled up.
    if (m_barsHidden) {
        // Set before layoutPage, which reads it to choose the resting frames. The next line
        // matters as much: while m_completedAnimate is false, onTableScrolled ignores all movement
        // and the bars would stop following the page.
        m_barsHidden = false;
        m_completedAnimate = true;
        setNavContentOpacity(1);
        layoutPage();
    }
}

void ShareDetailViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    shareHeaderView->screenDidAppear();
}

void ShareDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Closes the page view that refreshView opens; both use kActivityPage, so the names match.
    if (m_model->isKind(PostKind::Activity))
        VirIvovurere::endLogPageView(kActivityPage);
}

void ShareDetailViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // The opener is told once the screen has gone from view, not at the moment of the change. A
    // deletion carries the post the opener handed in, so a receiver knows which one is meant; the
    // other notices carry an empty value.
    const ShareDetailModel::OpenerNotice notice = m_model->takeOpenerNotice();
    if (notice != ShareDetailModel::OpenerNotice::None) {
        const QVariant object = notice == ShareDetailModel::OpenerNotice::Deleted
                                    ? QVariant::fromValue(m_model->original())
                                    : QVariant();
        NotificationCenter::defaultCenter().postNotification(ShareNotices::kRefreshShareListFromDetail,
                                                             object);
    }
}

void ShareDetailViewController::refreshData()
{
    m_model->refresh();
}

// Sets the bars from the model's current state and may run any number of times, on blogLoaded and
// on each blogChanged. It therefore assigns every visibility and image outright and toggles
// nothing. Until both the post and the title label exist it does nothing.
void ShareDetailViewController::refreshView()
{
    const std::shared_ptr<BlogVo> blog = m_model->blog();
    if (!blog || !lblTitle)
        return;
    const QString title = m_model->title();
    // A post without a title of its own keeps the text already in the bar, at first the one from
    // initNavBar.
    if (!title.isEmpty())
        lblTitle->setText(title);
    if (m_model->isKind(PostKind::Activity))
        VirIvovurere::beginLogPageView(kActivityPage);
    const bool question = m_model->isKind(PostKind::Question);
    QPalette pal = lblTitle->palette();
    pal.setColor(QPalette::WindowText, skin("Nav_Bar_Title_Color"));
    lblTitle->setPalette(pal);

    const bool own = m_model->isOwn();
    const bool activity = m_model->isKind(PostKind::Activity);
    // An own question shows delete, invite and add; someone else's question only the last two. An
    // activity shows reply and praise. Other posts show three buttons, the first being delete for
    // the owner and reward for everyone else.
    btnDelete->setVisible(question ? own : !activity);
    btnReply->setVisible(!question);
    btnPraise->setVisible(!question);
    btnInviteAnswer->setVisible(question);
    btnAddAnswer->setVisible(question);
    // One button plays both parts under the single value DeleteOrReward, so its title and image
    // have to follow isOwn here.
    if (own) {
        btnDelete->setTitle(QStringLiteral("删除"));
        btnDelete->setImage(SkinManage::imageNamed(QStringLiteral("btn_share_delete")));
    } else {
        btnDelete->setTitle(QStringLiteral("打赏"));
        btnDelete->setImage(SkinManage::imageNamed(QStringLiteral("btn_share_reward")));
    }
    btnPraise->setImage(SkinManage::imageNamed(blog->strMentionID.isEmpty()
                                                   ? QStringLiteral("btn_share_praise")
                                                   : QStringLiteral("btn_share_praise_h")));
    btnRight->setVisible(!question);
    // Comes after all the visibility changes, because the width is shared out among the buttons
    // not hidden at this point.
    layoutBottomBar();
    viewBottom->show();
    viewBottom->raise();
    // The section header takes its counts from the post, so the table has to reload even when no
    // row has changed.
    tableViewShare->reloadData();
}

void ShareDetailViewController::refreshHeaderView()
{
    if (m_model->blog() && shareHeaderView)
        shareHeaderView->refreshView(m_model->blog());
}

void ShareDetailViewController::refreshTableHeaderView()
{
    if (!shareHeaderView || !tableViewShare)
        return;
    // The height is cut to whole units and remembered: 812.6 becomes 812. switchBottomList
    // compares the scroll offset with it to tell whether the tabs have reached the top, so it must
    // be renewed with every change of height.
    m_tableHeaderH = qint64(shareHeaderView->fittingHeight());
    // Before its first layout the table may have no width, and the screen's width stands in.
    shareHeaderView->resize(tableViewShare->width() > 0 ? tableViewShare->width() : int(kScreenWidth),
                            int(m_tableHeaderH));
    // The same view is set again because its size has changed and the rows below must move with
    // it.
    tableViewShare->setTableHeaderView(shareHeaderView);
}

void ShareDetailViewController::onTableScrolled()
{
    // The way is read against the last offset, not only a drag's start: a
    // page in the header scrolls the table by the wheel without a drag.
    const double offset = tableViewShare->contentOffset();
    // Stored before the early return, so that offsets passed during a slide are not lost and the
    // first move after it is compared with the latest position.
    const double previous = std::exchange(m_scrollOffsetY, offset);
    // While the bars slide the table is being resized, and any scrolling this causes must not
    // start a second slide.
    if (!m_completedAnimate)
        return;
    // A smaller offset means moving towards the top: from 300 to 280 the bars come back if either
    // is out of place. If both are at rest only the opacity is restored. An unchanged offset does
    // nothing.
    if (offset < previous) {
        const bool navAway = Views::frame(viewNavBar).top() < 0;
        const bool bottomAway = Views::frame(viewBottom).top() > height() - kBottomHeight;
        if (navAway || bottomAway)
            showBars();
        else
            setNavContentOpacity(1);
    } else if (offset > previous && !m_barsHidden) {
        // The test of m_barsHidden above keeps every further step down the page from starting the
        // slide again.
        hideBars();
    }
}

void ShareDetailViewController::showBars()
{
    // Sets the value the fade starts from; animateBars then raises it to 1 along with the slide.
    setNavContentOpacity(0);
    animateBars(false);
}

void ShareDetailViewController::hideBars()
{
    setNavContentOpacity(1);
    animateBars(true);
}

void ShareDetailViewController::setNavContentOpacity(double opacity)
{
    for (QWidget *view : {static_cast<QWidget *>(btnBack), static_cast<QWidget *>(lblTitle),
                          static_cast<QWidget *>(btnRight)}) {
        // The effect is made on first use and then reused. A widget owns its graphics effect and
        // deletes the old one when given another, so making one on every animation step would be
        // wasteful.
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }
}

// Slides both bars and resizes the table in one animation, so that their edges stay together. It
// starts from the frames as they are now, not from the resting ones, and so does not jump if
// something stands in between.
void ShareDetailViewController::animateBars(bool hide)
{
    const double w = width();
    const double h = height();
    const QRectF navFrom = Views::frame(viewNavBar);
    const QRectF bottomFrom = Views::frame(viewBottom);
    const QRectF tableFrom = Views::frame(tableViewShare);
    const QRectF navTo(0, hide ? -NAV_BAR_HEIGHT : 0, w, NAV_BAR_HEIGHT);
    const QRectF bottomTo(0, hide ? h : h - kBottomHeight, w, kBottomHeight);
    const QRectF tableTo =
        hide ? QRectF(0, 0, w, h) : QRectF(0, NAV_BAR_HEIGHT, w, h - NAV_BAR_HEIGHT - kBottomHeight);
    // Already names the state being moved to, so a resize during the slide lays the page out for
    // the end position.
    m_barsHidden = hide;
    m_completedAnimate = false;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kBarsAnimationMs);
    animation->setEasingCurve(hide ? QEasingCurve::Linear : QEasingCurve::OutQuad);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Gives frame a at t = 0, frame b at t = 1 and a straight mix between. Hiding on a page 700
    // high moves the top of the bottom bar from 650 to 700, so at 0.5 it is at 675.
    auto between = [](const QRectF &a, const QRectF &b, double t) {
        return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
                      a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t);
    };
    // The frames are copied into the function, as these locals are gone when the first step runs.
    connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &value) {
        const double t = value.toDouble();
        Views::setFrame(viewNavBar, between(navFrom, navTo, t));
        Views::setFrame(viewBottom, between(bottomFrom, bottomTo, t));
        Views::setFrame(tableViewShare, between(tableFrom, tableTo, t));
        setNavContentOpacity(hide ? 1 - t : t);
    });
    // Scrolling may move the bars again from here on. The layout then places everything by the
    // current size, which also corrects the end frames if the page was resized during the slide.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_completedAnimate = true;
        layoutPage();
    });
    // The animation deletes itself when it ends; as a child of the screen it also goes with it if
    // the screen is closed earlier.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- The three lists ---------------------------------------------------------

void ShareDetailViewController::footerRereshing()
{
    m_model->loadMore();
}

// LoadingEnded only stops the loading state and leaves the no-more-data mark as it was, which
// suits a failed page. MoreData clears that mark as well. The table is tested because the model is
// connected before the view loads.
void ShareDetailViewController::setFooter(ShareDetailModel::Footer footer)
{
    if (!tableViewShare)
        return;
    switch (footer) {
    case ShareDetailModel::Footer::LoadingEnded:
        tableViewShare->endLoadingMore();
        return;
    case ShareDetailModel::Footer::MoreData:
        setFooterFromFlag(false);
        return;
    case ShareDetailModel::Footer::NoMoreData:
        setFooterFromFlag(true);
        return;
    }
}

void ShareDetailViewController::setFooterFromFlag(bool completed)
{
    if (completed) {
        tableViewShare->setNoMoreData(true);
    } else {
        tableViewShare->setNoMoreData(false);
        tableViewShare->endLoadingMore();
    }
}

// Changes the tab and keeps a scroll position for each. With a header 800 high and comments
// scrolled to 1500, going to praises for the first time finds 0 kept and uses 800, which puts the
// tabs at the top; going back restores 1500. From an offset of 300 the page stays at 300 either
// way.
void ShareDetailViewController::switchBottomList(ShareDetailModel::ListKind listKind)
{
    using ListKind = ShareDetailModel::ListKind;
    const double offset = tableViewShare->contentOffset();
    // Saved before selectList, after which listKind already names the new tab.
    if (m_model->listKind() == ListKind::Comments)
        m_commentScrollH = qint64(offset);
    else
        m_praiseScrollH = qint64(offset);
    if (m_model->selectList(listKind)) {
        // The tabs stay where they were, or at the top once the post has
        // scrolled away, however short the list now shown.
        if (offset > m_tableHeaderH + 1) {
            const qint64 kept = listKind == ListKind::Comments ? m_commentScrollH : m_praiseScrollH;
            reloadList(double(qMax(kept, m_tableHeaderH)));
        } else {
            reloadList(offset);
        }
    }
    // Runs even when the tab did not change. The footer is shared, so it has to be set from the
    // state of the list now shown.
    setFooterFromFlag(m_model->shownListCompleted());
}

// Reloads the rows without moving the page, or at the given offset. If the content is too short
// for that offset, blank room is added below it. With an offset of 800, a table 500 high and
// content of 1000, the room is 300, which makes 800 the furthest the table can scroll.
void ShareDetailViewController::reloadList(std::optional<double> offset)
{
    const double keep = offset.value_or(tableViewShare->contentOffset());
    // Emptied first, or the room left from an earlier call would count as content and the
    // measurement below would be wrong.
    m_listRoom->resize(tableViewShare->width(), 0);
    tableViewShare->reloadData();
    // Rounded up, so that a fraction never leaves the content just short of the offset.
    const int room = qMax(0, qCeil(keep + tableViewShare->height() - tableViewShare->contentHeight()));
    if (room > 0) {
        m_listRoom->resize(tableViewShare->width(), room);
        tableViewShare->reloadData();
    }
    // Held to the maximum, since the wanted offset may still lie beyond it, and set without
    // animation so the tabs do not appear to move.
    tableViewShare->setContentOffset(qMin(keep, tableViewShare->maximumOffset()), false);
}

int ShareDetailViewController::numberOfRows(TableView *, int)
{
    return m_model->rowCount();
}

TableViewCell *ShareDetailViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (m_model->listKind() == ShareDetailModel::ListKind::Praises) {
        // The cast relies on each cell class having its own reuse identifier. An empty pool gives
        // null and a new cell is made. A reused cell still holds an earlier row's record, so the
        // entity is set on every pass; value(row) yields a null record, not a crash, if the row is
        // out of range.
        auto *cell =
            static_cast<PraiseListCell *>(tableView->dequeueReusableCell(PraiseListCell::kReuseIdentifier));
        if (!cell)
            cell = new PraiseListCell;
        cell->setEntity(m_model->praises().value(row));
        return cell;
    }
    if (m_model->listKind() == ShareDetailModel::ListKind::Answers) {
        auto *cell =
            static_cast<AnswerListCell *>(tableView->dequeueReusableCell(AnswerListCell::kReuseIdentifier));
        if (!cell)
            cell = new AnswerListCell;
        cell->setDelegate(this);
        cell->setEntity(m_model->answers().value(row));
        return cell;
    }
    auto *cell =
        static_cast<CommentListCell *>(tableView->dequeueReusableCell(CommentListCell::kReuseIdentifier));
    if (!cell)
        cell = new CommentListCell;
    cell->setDelegate(this);
    cell->setEntity(m_model->comments().value(row));
    return cell;
}

// Praise rows have one fixed height, while answers and comments are measured from their content at
// the screen's width. A row without a record takes no height.
double ShareDetailViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    if (m_model->listKind() == ShareDetailModel::ListKind::Praises)
        return PraiseListCell::kHeight;
    const int row = indexPath.row;
    if (m_model->listKind() == ShareDetailModel::ListKind::Answers) {
        const auto answer = m_model->answers().value(row);
        return answer ? AnswerListCell::heightFor(*answer, kScreenWidth) : 0;
    }
    const auto comment = m_model->comments().value(row);
    return comment ? CommentListCell::heightFor(*comment, kScreenWidth) : 0;
}

void ShareDetailViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const int row = indexPath.row;
    if (m_model->listKind() == ShareDetailModel::ListKind::Praises) {
        // A praise is identified by its user, so strID opens the profile here; a comment has a
        // strID of its own and names its writer in strUserID.
        if (const auto praise = m_model->praises().value(row))
            pushUserProfile(praise->strID);
    } else if (m_model->listKind() == ShareDetailModel::ListKind::Answers) {
        const auto answer = m_model->answers().value(row);
        if (!answer)
            return;
        // The same test as in makeFor, repeated because this path creates the screen directly.
        if (answer->streamId.isEmpty()) {
            Common::tipAlert(QStringLiteral("数据异常，请求失败"));
            return;
        }
        // The answer takes over the question's title before it is opened. This writes to the
        // record shared with the list, not to a copy.
        answer->strTitle = m_model->blog() ? m_model->blog()->strTitle : QString();
        auto *detail = new ShareDetailViewController;
        detail->setM_originalBlogVo(answer);
        // Without a navigation controller nobody takes the new screen over, so it has to be
        // deleted here.
        if (navigationController())
            navigationController()->pushViewController(detail, true);
        else
            delete detail;
    } else if (const auto comment = m_model->comments().value(row)) {
        tapCommentView(comment);
    }
}

// Builds the header afresh on every call, so the counts, the marked tab and the empty note follow
// the model without being updated one by one. Whatever changes them has to reload the table. The
// height drawn here must agree with heightForHeader.
QWidget *ShareDetailViewController::viewForHeader(TableView *, int)
{
    auto *header = new QWidget;
    const double w = kScreenWidth;
    const bool question = m_model->listKind() == ShareDetailModel::ListKind::Answers;
    auto *strip = Views::makeView(header, QRectF(0, 0, w, kSectionHeight), skin("Function_BK_Color"));
    Views::makeView(strip, QRectF(0, 0, w, 0.5), skin("Wire_Frame_Color"));
    Views::makeView(strip, QRectF(0, kSectionHeight - 0.5, w, 0.5), skin("Wire_Frame_Color"));
    const std::shared_ptr<BlogVo> blog = m_model->blog();
    // These are the post's own totals, not the rows loaded so far: a tab can say 57 while 20
    // comments are held. Before the post has loaded both read 0. For a question the comment count
    // is the number of answers.
    const qint64 comments = blog ? blog->nCommentCount : 0;
    const qint64 praises = blog ? blog->nPraiseCount : 0;
    if (question) {
        auto *label = new Label(strip);
        label->setFont(systemFont(14));
        label->setText(QStringLiteral("%1 条回答").arg(comments));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
        label->setPalette(pal);
        Views::setFrame(label, QRectF(12, 0, w - 24, kSectionHeight));
    } else {
        auto tab = [&](int index, const QString &number, const QString &unit) {
            auto *button = new Button(strip);
            button->setFont(systemFont(14));
            auto *label = new Label(button);
            label->setFont(systemFont(14));
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::RichText);
            label->setText(
                QStringLiteral("<span style=\"color:%1\">%2 </span><span style=\"color:%3\">%4</span>")
                    .arg(skin("Menu_Title_Color").name(), number, skin("Tab_Item_Color").name(), unit));
            // The label covers its whole button, so clicks have to pass through it to reach the
            // button.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            Views::setFrame(button, QRectF(w / 2 * index, 0, w / 2, kSectionHeight));
            Views::setFrame(label, QRectF(0, 0, w / 2, kSectionHeight));
            // The index is captured by value, because the enclosing function's parameters are gone
            // by the time of the click.
            connect(button, &QAbstractButton::clicked, this, [this, index] {
                switchBottomList(index == 0 ? ShareDetailModel::ListKind::Comments
                                            : ShareDetailModel::ListKind::Praises);
            });
            button->setObjectName(index == 0 ? QStringLiteral("commentsTab") : QStringLiteral("praisesTab"));
            label->setObjectName(button->objectName() + QStringLiteral("Label"));
        };
        tab(0, QString::number(comments), QStringLiteral("条评论"));
        tab(1, QString::number(praises), QStringLiteral("个赞"));
        Views::makeView(strip, QRectF(w / 2, 6, 0.5, 32), skin("Wire_Frame_Color"));
        // The mark under the shown tab, half the strip wide: at a width of 375 it starts at 187.5
        // for praises and at 0 for comments. It runs from 41 to 43 and so sits right on the
        // strip's bottom line, which starts at 43.
        Views::makeView(
            strip,
            QRectF(m_model->listKind() == ShareDetailModel::ListKind::Praises ? w / 2 : 0, 41, w / 2, 2),
            SkinManage::accentColor());
    }
    // The note is part of the section header, not a row, so the row count stays 0. It also shows
    // while the first page is still on its way.
    if (numberOfRows(tableViewShare, 0) == 0) {
        const QString tip = question ? QStringLiteral("快来添加你的答案吧")
                            : m_model->listKind() == ShareDetailModel::ListKind::Praises
                                ? QStringLiteral("快来点赞吧")
                                : QStringLiteral("快来发表你的评论吧");
        auto *empty = new TableNoDataView(QRectF(0, kSectionHeight, w, kEmptyHeight), tip, header);
        empty->setObjectName(QStringLiteral("emptyView"));
    }
    return header;
}

double ShareDetailViewController::heightForHeader(TableView *tableView, int)
{
    // Has to grow by exactly the height of the note that viewForHeader adds under the same
    // condition; otherwise the note would be cut off or leave a gap.
    return numberOfRows(tableView, 0) > 0 ? kSectionHeight : kSectionHeight + kEmptyHeight;
}

void ShareDetailViewController::pushUserProfile(const QString &userID)
{
    ShareOpen::profile(this, userID);
}

void ShareDetailViewController::commentCellIconClick(CommentListCell *,
                                                     const std::shared_ptr<CommentVo> &comment)
{
    // The cell hands over its record, which is null if the row had none when the cell was filled.
    if (comment)
        pushUserProfile(comment->strUserID);
}

} // namespace kerav
