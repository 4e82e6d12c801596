/*
 * Shows a user's profile as a table whose header is overlaid by a cover, an avatar and a top bar
 * that folds while scrolling. viewDidLoad() connects the model's signals, builds the views and
 * then asks for the record; its arrival fills the header and starts the lists. Scroll offsets go
 * through m_header, which decides on switches, title offset and blur, and layoutHeader() then
 * places everything. m_coverGeneration is shared by cover downloads and blur jobs: a result that
 * carries an older number is dropped.
 */
#include "users/profile/UserProfileViewController.h"

#include "core/BusinessCommon.h"
#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/BlogVo.h"
#include "core/model/IntegralInfoVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/GroupAndUserDao.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/Dispatch.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedListController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/views/AvatarLook.h"
#include "users/profile/ProfileBlurLevels.h"
#include "users/profile/ProfileContentLists.h"
#include "users/profile/UserDetailView.h"
#include "users/profile/UserProfileModel.h"

#include <QResizeEvent>

namespace kerav {

namespace {

using H = ProfileHeaderScroll;

// "12 关注者": the number and its blank in one colour, the words in another.
QString countTitle(qint64 count, const QString &words)
{
    // The words are escaped because the label renders HTML. The multi-argument arg() fills all
    // markers in one pass, so a % inside a value is not taken for a marker.
    return QStringLiteral("<span style=\"color:%1\">%2 </span><span style=\"color:%3\">%4</span>")
        .arg(skin("lblBeAttention_color").name(), QString::number(count),
             skin("lblBeAttention_back_color").name(), words.toHtmlEscaped());
}

Button *countButton(QWidget *parent, Label **label)
{
    auto *button = new Button(parent);
    auto *text = new Label(button);
    text->setTextFormat(Qt::RichText);
    // The label covers the button's face, so it must let the mouse through or clicks on the text
    // would not reach the button.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = text->font();
    font.setPixelSize(13);
    text->setFont(font);
    *label = text;
    return button;
}

} // namespace

UserProfileViewController::UserProfileViewController(QWidget *parent) : CommonViewController(parent)
{
    setPrefersNavigationBarHidden(true);
}

UserProfileViewController::UserProfileViewController(const QVariantMap &parameters, QWidget *parent)
    : UserProfileViewController(parent)
{
    // The id is only stored here; the model that uses it is made in viewDidLoad().
    m_userID = parameters.value(RouteKey::strUserID).toString();
}

UserProfileViewController::~UserProfileViewController()
{
    // The table is a child widget and is destroyed after this destructor has run. Without a
    // delegate it cannot call back into an object that is already partly gone.
    if (tableViewList)
        tableViewList->setDelegate(nullptr);
    blurredImageCache.clear();
    originalBackgroundImage = QImage();
}

bool UserProfileViewController::isOwnUserID(const QString &id) const
{
    return UserProfileModel::isOwnUserID(id);
}

const std::shared_ptr<UserVo> &UserProfileViewController::userVo() const
{
    // The function returns a reference, so a lasting empty pointer stands in before the model
    // exists. Callers need to test just the record, not the model.
    static const std::shared_ptr<UserVo> none;
    return m_model ? m_model->user() : none;
}

void UserProfileViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    originalBackgroundImage = SkinManage::imageNamed(QStringLiteral("default_image")).toImage();
    // The model is made and connected first, then the views are built, then the record is
    // requested. The slots write to labels and buttons without checking them, so no reply may come
    // before buildView().
    m_model = new UserProfileModel(m_userID, this);
    followModelCalls(m_model, this);
    connect(m_model, &UserProfileModel::coverChanged, this, [this](const QImage &cover) {
        Common::bubbleTip(QStringLiteral("您已成功更换了封面照片"), this);
        // Raising the number makes a cover download or blur job still on its way stale, so it
        // cannot replace the new picture. It must happen before setCoverPicture(), whose blur job
        // remembers the current number.
        ++m_coverGeneration;
        imgViewAddCover->hide();
        setCoverPicture(cover);
    });
    connect(m_model, &UserProfileModel::userChanged, this, &UserProfileViewController::userArrived);
    connect(m_model, &UserProfileModel::followChanged, this, &UserProfileViewController::setAttentionImage);
    connect(m_model, &UserProfileModel::countsChanged, this, &UserProfileViewController::showCounts);
    buildView();
    getUserDetail();
}

void UserProfileViewController::buildView()
{
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    tableViewList = new TableView(TableView::Plain, this);
    tableViewList->setObjectName(QStringLiteral("profileList"));
    tableViewList->setSeparatorStyle(TableView::SeparatorNone);
    tableViewList->setBackgroundColor(skin("Page_BK_Color"));
    m_lists = new ProfileContentLists(tableViewList, m_model, this);
    // Shares and praised shares hold BlogVo records and use the same cell; the collection supplies
    // a row of its own instead.
    for (qint64 type : {ProfileListTypeShares, ProfileListTypePraised}) {
        m_lists->tab(type)->setCell<BlogVo>([this](TableView *table, const std::shared_ptr<BlogVo> &blog,
                                                   const IndexPath &) { return shareRow(table, blog); });
    }
    m_lists->tab(ProfileListTypeCollected)->setListRow([this](TableView *table) {
        return collectionRow(table);
    });
    tableViewList->setDelegate(this);
    tableViewList->setTableHeaderView(buildTableHeader());
    // Scrolling and redrawing end in the same slot, because a redraw can also change the content
    // offset and with it the header.
    connect(tableViewList, &TableView::didScroll, this, &UserProfileViewController::scrollViewDidScroll);
    connect(m_lists, &ProfileContentLists::tableRedrawn, this,
            &UserProfileViewController::scrollViewDidScroll);

    // The cover lies over the table's top and shrinks as it scrolls; the
    // avatar sits over the cover until the bar collapses.
    imgViewCover = new ImageView(this);
    imgViewCover->setObjectName(QStringLiteral("profileCover"));
    imgViewCover->setContentMode(ImageView::ScaleAspectFill);
    imgViewCover->setImage(QPixmap::fromImage(originalBackgroundImage));
    // The cover and the avatar take clicks, for the buttons they hold.
    imgViewCover->setTakesClicks(true);
    // The button starts with an empty rectangle and no pointer to it is kept; layoutHeader() finds
    // it among the cover's children and stretches it over the picture.
    Utils::getTransparentButton(QRectF(0, 0, 0, 0), this, [this] {
        tapCoverImage();
    })->setParent(imgViewCover);
    imgViewAddCover =
        new ImageView(SkinManage::imageNamed(QStringLiteral("add_cover_image_icon")), imgViewCover);
    imgViewAddCover->setObjectName(QStringLiteral("profileAddCover"));
    // Clicks on the icon pass through it to the cover, where tapCoverImage() handles them.
    imgViewAddCover->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgViewAddCover->hide();

    imgViewHeader = new ImageView(SkinManage::imageNamed(QStringLiteral("default_m")), this);
    imgViewHeader->setObjectName(QStringLiteral("profileAvatar"));
    AvatarLook::apply(imgViewHeader);
    imgViewHeader->setBorder(1, skin("myIconBorder_Color"));
    imgViewHeader->setTakesClicks(true);
    Utils::getTransparentButton(QRectF(0, 0, 0, 0), this, [this] {
        avatarViewClick();
    })->setParent(imgViewHeader);

    // The bar must exist before layoutHeader(), which places it and the title clip without
    // checking them.
    buildTopBar();
    layoutHeader();
}

QWidget *UserProfileViewController::buildTableHeader()
{
    // The view may have no width yet; 320 then serves as a start, and resizeEvent() puts in the
    // real one.
    const double w = width() > 0 ? width() : 320;
    auto *header = Views::makeView(nullptr, QRectF(0, 0, w, H::kTableHeaderHeight), FixedColors::kClear);
    m_subHeader =
        Views::makeView(header, QRectF(0, H::kHeaderHeight - H::kMinCoverHeight, w, H::kSubHeaderHeight),
                        skin("myTableheaderBK"));

    btnDetail = Utils::getButton(QStringLiteral("详细资料"), QRectF(w - 12 - 70, 30, 70, 30), this,
                                 [this] { viewUserDetailInfo(); });
    btnDetail->setParent(m_subHeader);
    btnDetail->setObjectName(QStringLiteral("profileDetail"));
    btnDetail->setTitleColor(skin("myButton_Color"));
    btnDetail->setBackgroundColor(FixedColors::kClear);
    btnDetail->setBorder(1, skin("myButton_Color"));
    btnDetail->setCornerRadius(5);
    QFont small = btnDetail->font();
    small.setPixelSize(13);
    btnDetail->setFont(small);

    // The right edge is shared out from the right: at a width of 320 the detail button starts at
    // 238 and this one at 180, ending at 228 with a gap of 10. resizeEvent() repeats these sums,
    // so change both together.
    btnAttention = Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("user_not_attention")),
                                          QRectF(w - 12 - 70 - 10 - 48, 30, 48, 30), this,
                                          [this] { attentionAction(); });
    btnAttention->setParent(m_subHeader);
    btnAttention->setObjectName(QStringLiteral("profileAttention"));
    // The record has not come yet, so the id the page was opened with decides.
    btnAttention->setVisible(!isOwnUserID(m_userID));

    lblName = new Label(QStringLiteral("My Display Name"), m_subHeader);
    lblName->setObjectName(QStringLiteral("profileName"));
    lblName->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 16));
    // At a width of 320 the name gets 138 points, from 12 to 150. The last 30 taken off leave room
    // for a gap of 5 and the 25-point level icon before the follow button at 180.
    Views::setFrame(lblName, QRectF(12, 39, w - 12 - 70 - 10 - 48 - 12 - 30, 24));
    lblName->setStyleSheet(QStringLiteral("color: %1").arg(skin("nameLabel_Color").name()));
    imgViewLevel = new ImageView(m_subHeader);
    imgViewLevel->setObjectName(QStringLiteral("profileLevel"));

    lblSignature = new Label(m_subHeader);
    lblSignature->setObjectName(QStringLiteral("profileSignature"));
    lblSignature->setWordWrap(true);
    lblSignature->setFont(small);
    lblSignature->setStyleSheet(QStringLiteral("color: %1").arg(skin("Content_Color").name()));
    Views::setFrame(lblSignature, QRectF(12, 39 + 24 + 7, w - 12 - 80, 32));

    Label *fans = nullptr;
    Label *following = nullptr;
    btnFans = countButton(m_subHeader, &fans);
    btnFollowing = countButton(m_subHeader, &following);
    // Both buttons use one handler, which tells them apart by the pointer passed.
    connect(btnFans, &QAbstractButton::clicked, this, [this] { enterAttentionList(btnFans); });
    connect(btnFollowing, &QAbstractButton::clicked, this, [this] { enterAttentionList(btnFollowing); });
    btnFans->setObjectName(QStringLiteral("profileFans"));
    btnFollowing->setObjectName(QStringLiteral("profileFollowing"));
    // layoutHeader() and showCounts() look the labels up by this name inside their button and use
    // the result unchecked, so the name must stay the same in all these places.
    fans->setObjectName(QStringLiteral("title"));
    following->setObjectName(QStringLiteral("title"));
    return header;
}

void UserProfileViewController::buildTopBar()
{
    topBar = Views::makeView(this, QRectF(0, 0, 320, 64), FixedColors::kClear);
    topBar->setObjectName(QStringLiteral("profileTopBar"));
    btnBack = getLeftButtonWithColor();
    btnBack->setParent(topBar);
    btnBack->setObjectName(QStringLiteral("profileBack"));
    // Where a navigation bar puts its left item, 8 points in.
    btnBack->setGeometry(8, 20, 44, 44);
    setBackControl(btnBack);
    // The clip is 44 high and cuts off whatever lies outside it. A title at offset 0 is fully
    // seen, one at 44 or more is out of sight.
    m_titleClip = Views::makeView(topBar, QRectF(60, 20, 200, 44), FixedColors::kClear);
    m_titleClip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One's own profile gets no chat button, which is why layoutHeader() tests the pointer.
    if (!isOwnUserID(m_userID)) {
        btnChat = Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("nav_chat")),
                                         QRectF(0, 20, 44, 44), this, [this] { righBarClick(); });
        btnChat->setParent(topBar);
        btnChat->setObjectName(QStringLiteral("profileChat"));
    }
}

void UserProfileViewController::layoutHeader()
{
    if (!tableViewList)
        return;
    const double w = width();
    const double h = height();
    // The table begins below the 64-point bar. The max() keeps its height from going negative in a
    // view that is lower than that.
    tableViewList->setGeometry(QRect(0, 64, int(w), int(std::max(0.0, h - 64))));
    const double y = ProfileContentLists::pageOffset(tableViewList->contentOffset());
    const double cover = H::coverHeight(y);
    Views::setFrame(imgViewCover, QRectF(0, 0, w, cover));
    // The click button has to follow the cover's changing size, or parts of the picture would stop
    // answering.
    for (QObject *child : imgViewCover->children()) {
        if (auto *button = qobject_cast<Button *>(child))
            button->setGeometry(imgViewCover->rect());
    }
    // At a width of 320 the icon starts at 100, and its lower edge stays 42 above the cover's.
    Views::setFrame(imgViewAddCover, QRectF((w - 120) / 2, cover - 42 - 44, 120, 44));

    // This is the avatar's lower edge in this view's coordinates: the table's top plus a fixed
    // place in its header, less the scroll offset. The avatar is not a child of the table, so it
    // has to be moved along by hand.
    const double avatarBottom = 64 + H::kTableHeaderHeight - 99 - tableViewList->contentOffset();
    const double side = H::avatarSide(avatarBottom);
    // The centre stays at x = 42 whatever the size: a side of 60 spans 12 to 72. Shrinking keeps
    // the lower edge in place.
    Views::setFrame(imgViewHeader, QRectF(42 - side / 2, avatarBottom - side, side, side));
    for (QObject *child : imgViewHeader->children()) {
        if (auto *button = qobject_cast<Button *>(child))
            button->setGeometry(imgViewHeader->rect());
    }

    topBar->setGeometry(0, 0, int(w), 64);
    if (btnChat)
        btnChat->setGeometry(int(w) - 44, 20, 44, 44);
    m_titleClip->setGeometry(60, 20, int(w) - 120, 44);
    if (lblBarTitle)
        lblBarTitle->setGeometry(0, int(m_titleOffset), m_titleClip->width(), 44);

    // The counts sit under the signature, wherever its text ends.
    const double signatureBottom = lblSignature->geometry().bottom() + 1;
    // Each label takes the size of its text and its button the same width. This comes before the
    // moves below, because the second button's place depends on the first one's width.
    for (Button *button : {btnFans, btnFollowing}) {
        auto *label = button->findChild<Label *>(QStringLiteral("title"));
        label->adjustSize();
        button->resize(label->width(), 30);
        label->move(0, (30 - label->height()) / 2);
    }
    btnFans->move(12, int(signatureBottom + 5));
    // QRect::right() is one less than the edge, hence the + 1. A first button 80 wide at 12 has
    // right() 91, so this one starts at 122, a gap of 30.
    btnFollowing->move(btnFans->geometry().right() + 1 + 30, int(signatureBottom + 5));
    lblName->adjustSize();
    // The label shrinks to its text first and is then capped, so the level icon follows a short
    // name closely and a long name cannot push it under the follow button.
    lblName->resize(std::min<int>(lblName->width(), int(w) - 12 - 70 - 10 - 48 - 12 - 30), 24);
    // The name runs from 39 to 63, so its middle is 51; the 25-point icon is centred on it by
    // starting at 38.5.
    Views::setFrame(imgViewLevel, QRectF(lblName->geometry().right() + 1 + 5, 39 + 12 - 12.5, 25, 25));
    topBar->raise();
}

void UserProfileViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // Qt can send a resize before buildView() has made these views.
    if (tableViewList && m_subHeader) {
        const int w = width();
        tableViewList->tableHeaderView()->resize(w, int(H::kTableHeaderHeight));
        m_subHeader->resize(w, int(H::kSubHeaderHeight));
        btnDetail->move(w - 12 - 70, 30);
        btnAttention->move(w - 12 - 70 - 10 - 48, 30);
        lblSignature->resize(w - 12 - 80, lblSignature->height());
        layoutHeader();
    }
}

void UserProfileViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The page comes back with the bar clear and the cover sharp; the next scroll step decides
    // again from the actual offset.
    switchToExpandedHeader();
}

void UserProfileViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    setTitleOffset(0);
}

void UserProfileViewController::getUserDetail()
{
    m_model->load();
}

void UserProfileViewController::userArrived()
{
    // An open or kept detail view was given the earlier record, so it has to be handed the new
    // one.
    if (m_detailView)
        m_detailView->setUser(userVo());
    refreshView();
    // The lists start after the record is held, because until then another user's collection
    // counts as hidden and loadMore() refuses it.
    m_lists->start();
}

void UserProfileViewController::refreshView()
{
    if (!userVo())
        return;
    lblName->setText(userVo()->strUserName);
    if (lblBarTitle)
        lblBarTitle->setText(userVo()->strUserName);
    const int signatureWidth = width() - 12 - 80;
    // The text is cut to two lines for this width, 228 in a view 320 wide. The label then takes
    // the height it needs, at most 32, so a short signature lets the counts move up.
    lblSignature->setText(Label::fitLines(userVo()->strSignature, lblSignature->font(), signatureWidth, 2));
    lblSignature->adjustSize();
    lblSignature->resize(signatureWidth, std::min(lblSignature->heightForWidth(signatureWidth), 32));

    // The number is raised for this load and captured by the callback. A later record or uploaded
    // cover raises it again, and this picture is then ignored; the QPointer covers a page closed
    // meanwhile.
    const quint64 generation = ++m_coverGeneration;
    QPointer<UserProfileViewController> self(this);
    ImageLoader::shared().load(imgViewCover, QUrl(userVo()->strCoverImageURL),
                               [self, generation](const QImage &image) {
                                   if (!self || generation != self->m_coverGeneration)
                                       return;
                                   if (!image.isNull()) {
                                       self->imgViewAddCover->hide();
                                       self->setCoverPicture(image);
                                   } else {
                                       // Only the owner can add a cover.
                                       self->imgViewAddCover->setVisible(self->m_model->isOwnProfile());
                                       // A plain picture in the theme colour goes the same way as
                                       // a real cover, so scrolling and blurring need no special
                                       // case.
                                       QImage fill(320, 160, QImage::Format_RGB32);
                                       fill.fill(SkinManage::colorNamed(QStringLiteral("Theme_Color")));
                                       self->setCoverPicture(fill);
                                   }
                               });
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(userVo()->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    const auto level = BusinessCommon::getIntegralInfo(userVo()->fIntegrationCount);
    // Without a matching level an empty pixmap clears the icon left by an earlier record.
    imgViewLevel->setImage(level ? SkinManage::imageNamed(level->strLevelImage) : QPixmap());

    setAttentionImage(userVo()->bAttentioned);
    // This comes last because it ends in layoutHeader(), which fits the header to the name and
    // signature set above.
    showCounts();
}

void UserProfileViewController::showCounts()
{
    if (!userVo())
        return;
    btnFans->findChild<Label *>(QStringLiteral("title"))
        ->setText(countTitle(userVo()->nFansCount, QStringLiteral("关注者")));
    btnFollowing->findChild<Label *>(QStringLiteral("title"))
        ->setText(countTitle(userVo()->nAttentionCount, QStringLiteral("正在关注")));
    // A count going from 9 to 10 widens its label, so the buttons have to be placed again.
    layoutHeader();
}

void UserProfileViewController::setCoverPicture(const QImage &image)
{
    // The sharp picture is kept as the source for the blur levels and as the fallback when one is
    // absent. Callers raise m_coverGeneration beforehand, since the blur job started below belongs
    // to the number it finds.
    originalBackgroundImage = image;
    imgViewCover->setImage(QPixmap::fromImage(image));
    m_shownBlurLevel = -1;
    fillBlurredImageCache();
}

void UserProfileViewController::fillBlurredImageCache()
{
    // Built aside on a worker and swapped in here, only if the cover has not
    // changed again meanwhile.
    const QImage original = originalBackgroundImage;
    const quint64 generation = m_coverGeneration;
    QPointer<UserProfileViewController> self(this);
    // The worker receives its own QImage and touches nothing of this object; the finished levels
    // come back to the second callback, which checks that the page and the cover are still the
    // same.
    Dispatch::global<QHash<int, QImage>>([original] { return ProfileBlurLevels::make(original); },
                                         [self, generation](QHash<int, QImage> levels) {
                                             if (!self || generation != self->m_coverGeneration)
                                                 return;
                                             self->blurredImageCache = std::move(levels);
                                             emit self->blurredImageCacheReady();
                                         },
                                         this);
}

QImage UserProfileViewController::blurWithImageAt(double fraction) const
{
    const int level = H::blurLevelFor(fraction);
    // A level that is not in the cache, for instance while the worker is still busy, gives the
    // sharp cover.
    return blurredImageCache.value(level, originalBackgroundImage);
}

void UserProfileViewController::showBlurLevel(int level)
{
    m_shownBlurLevel = level;
    imgViewCover->setImage(QPixmap::fromImage(blurredImageCache.value(level, originalBackgroundImage)));
}

void UserProfileViewController::scrollViewDidScroll()
{
    const double y = ProfileContentLists::pageOffset(tableViewList->contentOffset());
    const H::Step step = m_header.scrolled(y);
    // The switch runs before the step's own values are applied, because folding sets the title
    // offset to 60 and unfolding puts the sharp cover back. Values carried by the same step must
    // win over these.
    if (step.change == H::Switch::ToMinified)
        switchToMinifiedHeader();
    else if (step.change == H::Switch::ToExpanded)
        switchToExpandedHeader();
    // The test is whether the step carries an offset, so a carried 0 is applied too.
    if (step.titleOffset)
        setTitleOffset(*step.titleOffset);
    if (step.blurLevel)
        showBlurLevel(*step.blurLevel);
    // Layout comes last, since it reads the title offset set above.
    layoutHeader();
}

void UserProfileViewController::reloadTableViewList()
{
    // A shorter list moves the offset without a scroll.
    tableViewList->reloadData();
    scrollViewDidScroll();
}

void UserProfileViewController::switchToExpandedHeader()
{
    m_header.headerSwitched();
    if (lblBarTitle)
        lblBarTitle->hide();
    Views::setBackgroundColor(topBar, FixedColors::kClear);
    m_shownBlurLevel = -1;
    // Unfolding drops any blur by showing the original picture again.
    if (imgViewCover)
        imgViewCover->setImage(QPixmap::fromImage(originalBackgroundImage));
    // The avatar goes above the cover first and the bar above both afterwards; the other way round
    // the avatar would lie over the bar.
    if (imgViewHeader)
        imgViewHeader->raise();
    if (topBar)
        topBar->raise();
}

void UserProfileViewController::switchToMinifiedHeader()
{
    m_header.headerSwitched();
    // The title label is made at the first fold and reused from then on, which is why other
    // methods test it before use.
    if (!lblBarTitle) {
        lblBarTitle = new Label(m_titleClip);
        lblBarTitle->setObjectName(QStringLiteral("profileBarTitle"));
        lblBarTitle->setAlignment(Qt::AlignCenter);
        lblBarTitle->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 17));
        lblBarTitle->setStyleSheet(QStringLiteral("color: %1").arg(skin("Nav_Bar_Title_Color").name()));
    }
    lblBarTitle->setText(userVo() ? userVo()->strUserName : QString());
    lblBarTitle->show();
    // The folded bar is a bar of the skin, so that its title reads on any
    // cover picture.
    Views::setBackgroundColor(topBar, skin("Theme_Color"));
    // At 60 the title lies below the 44-point clip and is not seen; offsets from later scroll
    // steps bring it into view.
    setTitleOffset(60);
    // Once folded, the avatar goes beneath the cover, which hides the part of it that scrolls that
    // far. The bar is raised again to stay on top of both.
    imgViewHeader->stackUnder(imgViewCover);
    topBar->raise();
}

void UserProfileViewController::setTitleOffset(double offset)
{
    // The offset is kept even while there is no label, so that layoutHeader() can use it after a
    // resize or once the label exists.
    m_titleOffset = offset;
    if (lblBarTitle)
        lblBarTitle->setGeometry(0, int(offset), m_titleClip->width(), 44);
}

void UserProfileViewController::setAttentionImage(bool attentioned)
{
    btnAttention->setImage(SkinManage::imageNamed(attentioned ? QStringLiteral("user_attentioned")
                                                              : QStringLiteral("user_not_attention")));
}

void UserProfileViewController::attentionAction()
{
    // The button's picture is not changed here; it follows the model's followChanged() signal, so
    // a failed request leaves it as it was.
    m_model->toggleFollow();
}

void UserProfileViewController::enterAttentionList(Button *sender)
{
    if (!userVo() || !navigationController())
        return;
    auto *list = new CommonUserListViewController;
    list->setStrUserID(userVo()->strUserID);
    // The sender decides between the two lists: the fans button opens the followers, the other one
    // the users being followed.
    list->setUserListType(sender == btnFans ? UserListTypeFollowers : UserListTypeFollowing);
    navigationController()->pushViewController(list, true);
}

void UserProfileViewController::righBarClick()
{
    if (!navigationController())
        return;
    // When the route gives no controller, nothing is pushed.
    if (ViewController *chat = Routes::chat(1, userVo() ? userVo()->strUserID : QString(),
                                            userVo() ? userVo()->strUserName : QString(),
                                            userVo() ? userVo()->strHeadImageURL : QString()))
        navigationController()->pushViewController(chat, true);
}

void UserProfileViewController::viewUserDetailInfo()
{
    // The detail view is made at the first request, with the window's size at that moment, and
    // kept. If the record has not come by then, userArrived() passes it on later.
    if (!m_detailView)
        m_detailView = std::make_unique<UserDetailView>(QRectF(QPointF(0, 0), window()->size()), userVo());
    m_detailView->showIn(window());
}

void UserProfileViewController::avatarViewClick()
{
    if (!navigationController())
        return;
    auto source = std::make_shared<WebPhotoDataSource>();
    // The pager is given a single picture, so its image number bar is switched off below.
    source->setImages_({QVariantList{userVo() ? userVo()->strMaxHeadImageURL : QString()}});
    auto *pager = new PhotoPagerViewController(source, 0);
    pager->setBShowImageNumBarBtn(false);
    navigationController()->pushViewController(pager, true);
}

void UserProfileViewController::tapCoverImage()
{
    // The click button lies on every profile's cover, so ownership is tested at the tap; before
    // the record has come a tap does nothing.
    if (!userVo() || !isOwnUserID(userVo()->strUserID))
        return;
    auto *sheet = new AlertView(QStringLiteral("更换封面照片"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("拍照"), QStringLiteral("用户相册")});
    QPointer<UserProfileViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        // The cancel button is 0 here; the sheet's indices count from "拍照".
        if (self)
            self->actionSheetClickedButtonAtIndex(index - 1);
    });
    sheet->show(window());
}

void UserProfileViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    // The camera entry arrives as 0 and the album as 1; cancel arrives as -1 and matches neither.
    // If cameraOrTell() says no, the second test fails for 0 as well, so no picker opens.
    if (buttonIndex == 0 && ImagePicker::cameraOrTell())
        presentPicker(ImagePicker::SourceTypeCamera);
    else if (buttonIndex == 1)
        presentPicker(ImagePicker::SourceTypePhotoLibrary);
}

void UserProfileViewController::presentPicker(int sourceType)
{
    PicturePicking::present(m_picker, this, ImagePicker::SourceType(sourceType), false,
                            [this](const PickedImageList &images) { imagePickerDidFinishPicking(images); });
}

void UserProfileViewController::imagePickerDidFinishPicking(const PickedImageList &images)
{
    // An empty selection changes nothing; of several pictures the first one is taken.
    if (!images.isEmpty())
        coverPicked(images.first());
}

void UserProfileViewController::coverPicked(const PickedImage &picked)
{
    // A picture from the camera is also saved to the photo library, turned by rotateImage(), while
    // the model receives it as picked. The page shows the new cover only after the upload, through
    // coverChanged().
    if (picked.fromCamera)
        PhotoLibrary::saveImage(Common::rotateImage(picked.image), {}, this);
    m_model->changeCover(picked.image);
}

} // namespace kerav
