/*
 * Lays a post out as one tall widget: a head, an HTML body in a web view and a foot, stacked with
 * gaps of 10. A refresh fills head and foot at once and hands the HTML to the web view; the body's
 * height is known later, when a script run after the load reports it, and the tag line is then
 * built under the content. Whatever changes one of the three heights ends in layoutHeader and
 * heightChanged, so the parent can read fittingHeight again. The web engine starts once both a
 * refresh and screenDidAppear have happened, in either order. Taps and clicks leave as signals,
 * and nothing is opened here apart from the call prompt tried first for links.
 */
#include "share/detail/ShareDetailHeaderView.h"

#include "core/BusinessCommon.h"
#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/IntegralLadder.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/BlogPictureHelper.h"
#include "share/ShareStyle.h"
#include "share/rows/ShareVoteView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/web/ContentWebView.h"
#include "video/VideoPreviewView.h"

#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace kerav {

namespace {

using ShareStyle::paint;
using ShareStyle::systemFont;

// The height limit of 100000 stands for "no limit", so the result depends on the wrapping at the
// given width. Callers must pass the same font and width that the label gets, or the text is cut
// off or leaves a gap.
double textHeight(const QString &text, const QFont &font, double width)
{
    return Common::getStringSize(text, font, QSizeF(width, 100000), LineBreakMode::ByWordWrapping).height();
}

Label *multiLine(QWidget *parent, const QFont &font)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The body's own height, whatever the view's height: the extent of the
// body's content plus its bottom margin (the body itself may stretch to
// the viewport).
const char kMeasureScript[] = "(function(){var b=document.body;if(!b)return 0;"
                              "var r=document.createRange();r.selectNodeContents(b);"
                              "var bottom=r.getBoundingClientRect().bottom;var last=b.lastElementChild;"
                              "if(last)bottom=Math.max(bottom,last.getBoundingClientRect().bottom+"
                              "(parseFloat(getComputedStyle(last).marginBottom)||0));"
                              "var m=parseFloat(getComputedStyle(b).marginBottom)||0;"
                              "return Math.ceil(Math.max(0,bottom+window.scrollY+m));})()";

// The body as shown: in the app's sans-serif font, links in the body's font
// and the skin's highlight instead of the browser's own; at night a body without a style of its own
// reads in the skin's title colour (the content grey is too faint in the
// page's thin strokes), and the server's day class gives way to
// its night class, whatever kind of post it is.
QString bodyHtml(const QString &content)
{
    // The style goes in front of the server's HTML, so a rule of equal specificity inside the
    // content comes later and wins over it.
    const QString links =
        QStringLiteral("<style>body{font-family:sans-serif;}a{color:%1;font:inherit;}</style>")
            .arg(skin("Tab_Item_Color_H").name());
    if (SkinManage::getCurrentSkin() == SkinManage::kDaySkin)
        return links + content;
    // The replacement matches this exact attribute text. A class attribute with single quotes or
    // with a second class name stays as it is.
    QString body = content;
    body.replace(QLatin1String("class=\"article-content\""),
                 QLatin1String("class=\"article-content-night\""));
    return links + QStringLiteral("<style>body{color:%1;}</style>").arg(skin("Share_Title_Color").name()) +
           body;
}

// Width of the collection capsule and of the button over it. placeStore slides the capsule but
// keeps the button at this full width.
constexpr double kStoreWidth = 79;

} // namespace

// The post given here decides the kind of head for the header's whole life, since the widgets for
// the other kind are never created. Its texts are not filled in until refreshView is called.
ShareDetailHeaderView::ShareDetailHeaderView(const QRectF &frame, QWidget *overlayView,
                                             const std::shared_ptr<BlogVo> &blog)
    : QWidget(nullptr), m_overlayView(overlayView), _blogVo(blog)
{
    Views::setFrame(this, frame);
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, skin("Function_BK_Color"));
    // Must be set before initHeadContainer, which reads it to choose the widgets to build. A null
    // post gives the share and answer head.
    m_activityLayout = _blogVo && _blogVo->kind == PostKind::Activity;
    initHeadContainer();

    // With OnRequest the engine waits for startEngine, so refreshView can hand over the HTML
    // before the screen is on show.
    webViewContent = new ContentWebView(this, ContentWebView::EngineStart::OnRequest);
    webViewContent->setContentOnly(true);
    // The table scrolls the whole page; the body never scrolls by itself.
    webViewContent->setScrollBarsShown(false);
    webViewContent->setPageBackgroundColor(skin("Function_BK_Color"));
    connect(webViewContent, &ContentWebView::loadFinished, this, [this](bool ok) {
        if (ok) {
            measureBody();
        } else {
            // A failed load has no height to measure. The wait is ended first, so that the room
            // kept for it is gone from fittingHeight by the time the two signals go out.
            endBodyWait();
            emit bodyLoaded(false);
            askParentToMeasure();
        }
    });
    connect(webViewContent, &ContentWebView::contentsSizeChanged, this, [this] {
        // Pictures that arrive late change the height.
        if (m_contentHeight > 0)
            measureBody();
    });
    connect(webViewContent, &ContentWebView::tapped, this, &ShareDetailHeaderView::handleWebViewImage);
    connect(webViewContent, &ContentWebView::linkClicked, this, &ShareDetailHeaderView::openLink);
    m_bodyWait = new ActivityIndicatorView(ActivityIndicatorView::Gray, this);
    m_bodyWait->setObjectName(QStringLiteral("bodyWait"));
    m_bodyWait->hide();

    initFootView();
    // Places the head, the web view, the wait indicator and the foot, so it has to come after the
    // creation of all four.
    layoutHeader();
}

ShareDetailHeaderView::~ShareDetailHeaderView() = default;

void ShareDetailHeaderView::initHeadContainer()
{
    viewHeadContainer = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    if (m_activityLayout)
        initActivityHeader();
    else
        initShareAndAnswerHeader();
}

void ShareDetailHeaderView::initActivityHeader()
{
    // Creation order is stacking order: the picture lies at the bottom, the veil over it, and the
    // poster and title on top, undimmed.
    imgViewActivityBK = new ImageView(viewHeadContainer);
    imgViewActivityBK->setContentMode(ImageView::ScaleAspectFill);
    // No blur here: the dark veil stands for it.
    visualEffectView = Views::makeView(viewHeadContainer, QRectF(), FixedColors::shade(153));
    viewPosterContainer = new QWidget(viewHeadContainer);
    // The effect sits on the container and not on the image view, so the shadow is drawn from the
    // poster as the container shows it. setGraphicsEffect hands ownership to the container.
    auto *shadow = new QGraphicsDropShadowEffect(viewPosterContainer);
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    shadow->setColor(FixedColors::shade(77));
    viewPosterContainer->setGraphicsEffect(shadow);
    imgViewPoster = new ImageView(viewPosterContainer);
    imgViewPoster->setContentMode(ImageView::ScaleAspectFill);
    lblActivityTitle =
        multiLine(viewHeadContainer, Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 18));
}

void ShareDetailHeaderView::initShareAndAnswerHeader()
{
    viewQuestionTitle = Views::makeView(viewHeadContainer, QRectF(), skin("UserDetailView_middle_color"));
    lblQuestionTitle =
        multiLine(viewQuestionTitle, Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 16));
    paint(lblQuestionTitle, skin("Menu_Title_Color"));
    viewQuestionTitleSep = Views::makeView(viewQuestionTitle, QRectF(), skin("Wire_Frame_Color"));

    headerView = new CommonHeaderView(QRectF(12, 12, 40, 40), viewHeadContainer);
    headerView->setDelegate(this);
    lblName = new Label(viewHeadContainer);
    lblName->setFont(systemFont(16));
    imgViewLevel = new ImageView(viewHeadContainer);
    imgViewTimeIcon = new ImageView(viewHeadContainer);
    lblTime = new Label(viewHeadContainer);
    lblTime->setFont(systemFont(12));
    QFont titleFont = Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 16);
    titleFont.setBold(true);
    lblTitle = multiLine(viewHeadContainer, titleFont);

    imgViewStore = new ImageView(viewHeadContainer);
    // Icon and number are children of the capsule, so they slide with it when placeStore moves it.
    imgViewStoreIcon = new ImageView(imgViewStore);
    lblStoreNum = new Label(imgViewStore);
    lblStoreNum->setFont(systemFont(13));
    lblStoreNum->setAlignment(Qt::AlignCenter);
    btnStore = new Button(viewHeadContainer);
    connect(btnStore, &QAbstractButton::clicked, this, [this] { buttonAction(btnStore); });
    // Hidden until refreshHeadContainer knows the kind of post, because an answer shows no
    // capsule.
    imgViewStore->hide();
    btnStore->hide();

    btnPraise = new Button(viewHeadContainer);
    btnPraise->setFont(systemFont(15));
    btnPraise->hide();
    viewQuestionContentSep = Views::makeView(viewHeadContainer, QRectF(), skin("Wire_Frame_Color"));
    viewQuestionContentSep->hide();
}

void ShareDetailHeaderView::initFootView()
{
    viewFootView = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    lblAnswerTime = new Label(viewFootView);
    lblAnswerTime->setFont(systemFont(15));
    lblAnswerTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAnswerTime->hide();
    viewSepView = Views::makeView(viewFootView, QRectF(), skin("Page_BK_Color"));
    Views::makeView(viewSepView, QRectF(0, 0, kScreenWidth, 0.5), skin("Wire_Frame_Color"));
}

// Takes over a post, possibly in place of an earlier one. A null post is ignored and the page
// stays as it was. The old body height is kept until the new content is measured, so the page does
// not collapse in between.
void ShareDetailHeaderView::refreshView(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog)
        return;
    _blogVo = blog;
    refreshHeadContainer();
    // Marks script answers still on their way as belonging to the former content; measureBody
    // compares this number before it uses a height.
    ++m_loadSerial;
    m_contentHeight = 0;
    // The tag line was placed for the old content's height. Removing it also makes applyBodyHeight
    // do its full work even if the new body turns out equally tall, so changed tags are picked up.
    delete viewTagContainer;
    webViewContent->setHtml(bodyHtml(blog->strContent));
    // Just the first refresh shows the wait indicator. Later ones replace a body that is already
    // there, without one.
    if (!m_bodyAsked) {
        m_bodyAsked = true;
        m_bodyWait->startAnimating();
        m_bodyWait->show();
    }
    // The foot's height must be known before layoutHeader places it, and the parent is asked to
    // measure after both.
    refreshFootView();
    layoutHeader();
    askParentToMeasure();
    startBodyIfShown();
}

void ShareDetailHeaderView::screenDidAppear()
{
    m_screenShown = true;
    startBodyIfShown();
}

// Called by refreshView and by screenDidAppear, so whichever comes last starts the engine. Later
// refreshes and appearances pass through here again.
void ShareDetailHeaderView::startBodyIfShown()
{
    if (m_screenShown && m_bodyAsked)
        webViewContent->startEngine();
}

void ShareDetailHeaderView::endBodyWait()
{
    // Without a running wait no height changes, so there is nothing to lay out again.
    if (!m_bodyWait->isAnimating())
        return;
    m_bodyWait->stopAnimating();
    layoutHeader();
}

// Fills the head and sets m_headHeight, which the places of body and foot depend on. It needs a
// non-null _blogVo, which refreshView has checked.
void ShareDetailHeaderView::refreshHeadContainer()
{
    const BlogVo &blog = *_blogVo;
    const double w = kScreenWidth;
    if (m_activityLayout) {
        // The layout was fixed by the first post, but a refresh may bring another kind. In that
        // case the activity head hides its banner and title and takes a height of 0.
        const bool activity = blog.kind == PostKind::Activity;
        // An activity without a picture has no banner to wait for: its
        // title opens the page instead of a placeholder's grey.
        const bool banner = activity && !blog.strPictureUrl.isEmpty();
        const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_image"));
        Views::setFrame(imgViewActivityBK, QRectF(0, 0, w, 250));
        Views::setFrame(visualEffectView, QRectF(0, 0, w, 250));
        // Centred in the banner: on a screen 375 wide the poster starts at x = 111, and from y =
        // 20 its 210 leave 20 free below within the 250.
        Views::setFrame(viewPosterContainer, QRectF((w - 153) / 2, 20, 153, 210));
        Views::setFrame(imgViewPoster, QRectF(0, 0, 153, 210));
        if (banner) {
            ImageLoader::shared().loadInto(imgViewActivityBK, QUrl(blog.strPictureUrl), placeholder);
            ImageLoader::shared().loadInto(imgViewPoster, QUrl(blog.strPictureUrl), placeholder);
        }
        lblActivityTitle->setText(blog.strTitle);
        paint(lblActivityTitle, skin("Menu_Title_Color"));
        const double titleH = textHeight(blog.strTitle, lblActivityTitle->font(), w - 24);
        const double titleTop = banner ? 270 : 12;
        Views::setFrame(lblActivityTitle, QRectF(12, titleTop, w - 24, titleH + 5));
        for (QWidget *view :
             {static_cast<QWidget *>(imgViewActivityBK), visualEffectView, viewPosterContainer})
            view->setVisible(banner);
        lblActivityTitle->setVisible(activity);
        // With a title 25 high this gives 270 + 25 + 5 = 300 under a banner, and 12 + 25 + 5 = 42
        // without one.
        m_headHeight = activity ? titleTop + titleH + 5 : 0;
        Views::setFrame(viewHeadContainer, QRectF(0, 0, w, m_headHeight));
        return;
    }

    const bool answer = blog.kind == PostKind::Answer;
    paint(lblName, skin("Menu_Title_Color"));
    lblName->setText(blog.strCreateByName);
    // The extra 1 keeps a fractional text width from cutting off the last letter. The limit leaves
    // room for the level icon: at a width of 375 the name gets at most 225 and the icon ends at
    // 317.
    const double nameW =
        qMin(QFontMetricsF(lblName->font()).horizontalAdvance(blog.strCreateByName) + 1, w - 150);
    headerView->refreshViewWithImage(blog.vestImg, blog.strCreateBy);
    imgViewLevel->setImage(
        SkinManage::imageNamed(IntegralLadder::getIntegralInfo(blog.fIntegral)->strLevelImage));

    double avatarTop = 12;
    viewQuestionTitle->setVisible(answer);
    if (answer) {
        lblQuestionTitle->setText(blog.strTitle);
        const double titleH = textHeight(blog.strTitle, lblQuestionTitle->font(), w - 24);
        Views::setFrame(lblQuestionTitle, QRectF(12, 10, w - 24, titleH));
        // The title has 10 above and below it. A title 22 high makes a band of 42, so the avatar
        // starts at 54 and the head of an answer ends at 54 + 40 + 12 = 106, right under the
        // separator.
        const double band = titleH + 20;
        Views::setFrame(viewQuestionTitle, QRectF(0, 0, w, band));
        Views::setFrame(viewQuestionTitleSep, QRectF(0, band - 0.5, w, 0.5));
        avatarTop = band + 12;
    }
    Views::setFrame(headerView, QRectF(12, avatarTop, 40, 40));
    // An answer has no time line under the name, so the name, 20 high, is centred on the avatar's
    // 40. Otherwise it sits at the top and the time goes below.
    const double nameTop = answer ? avatarTop + 10 : avatarTop;
    Views::setFrame(lblName, QRectF(12 + 40 + 10, nameTop, nameW, 20));
    Views::setFrame(imgViewLevel, QRectF(12 + 40 + 10 + nameW + 5, nameTop - 2.5, 25, 25));

    btnPraise->setTitle(QString::number(blog.nPraiseCount));
    btnPraise->setImage(SkinManage::imageNamed(QStringLiteral("comment_praise")));
    btnPraise->setTitleColor(skin("Tab_Item_Color"));
    btnPraise->hide();
    viewQuestionContentSep->setVisible(answer);
    Views::setFrame(viewQuestionContentSep, QRectF(12, avatarTop + 40 + 11.5, w - 12, 0.5));
    Views::setBackgroundColor(viewQuestionContentSep, skin("Wire_Frame_Color"));

    imgViewTimeIcon->setVisible(!answer);
    lblTime->setVisible(!answer);
    lblTitle->setVisible(!answer);
    imgViewStore->setVisible(!answer);
    btnStore->setVisible(!answer);
    if (answer) {
        m_headHeight = avatarTop + 40 + 12;
    } else {
        imgViewTimeIcon->setImage(SkinManage::imageNamed(QStringLiteral("share_time_icon")));
        Views::setFrame(imgViewTimeIcon, QRectF(12 + 40 + 10, 12 + 20 + 5, 13, 13));
        lblTime->setText(
            blog.strCreateDate.isEmpty()
                ? QString()
                : Common::getDateTimeStrStyle2(blog.strCreateDate, QStringLiteral("yy/MM/dd HH:mm")));
        paint(lblTime, skin("Tab_Item_Color"));
        Views::setFrame(lblTime, QRectF(12 + 40 + 10 + 13 + 5, 12 + 20 + 5 - 1, 200, 15));
        // The vote's mark for single or multiple choice becomes part of the title before it is
        // measured, since it can push the text onto another line. A title "Lunch" with vote type 0
        // reads "Lunch【单选】".
        QString title = blog.strTitle;
        if (blog.kind == PostKind::Vote && blog.voteVo)
            title = QStringLiteral("%1【%2】")
                        .arg(title,
                             blog.voteVo->nVoteType == 0 ? QStringLiteral("单选") : QStringLiteral("多选"));
        lblTitle->setText(title);
        paint(lblTitle, skin("Menu_Title_Color"));
        const double titleH = textHeight(title, lblTitle->font(), w - 24);
        Views::setFrame(lblTitle, QRectF(12, 12 + 40 + 24, w - 24, titleH + 3));
        refreshStoreView();
        placeStore(blog.bCollection, false);
        // This is 10 less than the title needs: for a title 20 high the label ends at 76 + 23 = 99
        // and the head height is 89. layoutHeader makes the container 10 taller, which brings it
        // to 99 again.
        m_headHeight = 40 + 12 + titleH + 17;
    }
    Views::setFrame(viewHeadContainer, QRectF(0, 0, w, m_headHeight));
}

void ShareDetailHeaderView::refreshStoreView()
{
    // The activity head has no capsule, so the pointer stays null there.
    if (!imgViewStore || !_blogVo)
        return;
    imgViewStore->setImage(SkinManage::imageNamed(QStringLiteral("collection_icon_bk")));
    Views::setFrame(imgViewStoreIcon, QRectF(10, 6, 20, 19));
    Views::setFrame(lblStoreNum, QRectF(29, 0, 50, 31));
    lblStoreNum->setText(BusinessCommon::getCollectionNumByInt(_blogVo->nCollectCount));
    if (_blogVo->bCollection) {
        imgViewStoreIcon->setImage(SkinManage::imageNamed(QStringLiteral("collection_icon_h")));
        // A deep amber that reads on the page grey by day; the accent at night.
        paint(lblStoreNum, SkinManage::dayColorOr(QColor(150, 95, 0), QStringLiteral("Accent_Deep_Color")));
    } else {
        imgViewStoreIcon->setImage(SkinManage::imageNamed(QStringLiteral("collection_icon")));
        paint(lblStoreNum, skin("Tab_Item_Color"));
    }
}

// A collected post shows the whole capsule; otherwise it is pushed right until 38 of it remain in
// view. On a screen 375 wide its left edge is at 296 or 337, so the icon stays visible while most
// of the number lies beyond the edge.
void ShareDetailHeaderView::placeStore(bool collected, bool animated)
{
    const double w = kScreenWidth;
    const QRect target = QRectF(collected ? w - kStoreWidth : w - 38, 21, kStoreWidth, 31).toRect();
    Views::setFrame(btnStore, QRectF(w - kStoreWidth, 16, kStoreWidth, 40));
    // The button covers the capsule's full area in both positions and must lie above it to get the
    // taps.
    btnStore->raise();
    if (!animated) {
        imgViewStore->setGeometry(target);
        return;
    }
    // No start value is set, so the slide begins where the capsule is now, even in the middle of
    // an earlier slide. The capsule owns the animation, which therefore cannot outlive it.
    auto *slide = new QPropertyAnimation(imgViewStore, "geometry", imgViewStore);
    slide->setDuration(150);
    slide->setEndValue(target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShareDetailHeaderView::buttonAction(QObject *sender)
{
    if (sender != btnStore || !_blogVo)
        return;
    // The screen's waiting overlay takes a second tap until the answer.
    emit collectRequested(_blogVo);
}

void ShareDetailHeaderView::collectReplied(const std::shared_ptr<BlogVo> &blog, bool ok)
{
    // Posts are compared by pointer, so an answer for an object that a refresh has since replaced
    // is dropped. The flag and the count are read from the post itself and must be up to date
    // before this call.
    if (!ok || blog != _blogVo)
        return;
    refreshStoreView();
    placeStore(blog->bCollection, true);
}

// Stacks the foot's blocks from the top. The vote, video and link helpers take the y to start at
// and return the height they used, 0 if the post has no such block, so an absent one leaves no
// gap. An answer with just a link ends at 44 + 52 = 96, which puts the separator at 106 and makes
// the foot 116 high.
void ShareDetailHeaderView::refreshFootView()
{
    const BlogVo &blog = *_blogVo;
    const double w = kScreenWidth;
    double y = 10;
    const bool answer = blog.kind == PostKind::Answer;
    lblAnswerTime->setVisible(answer);
    if (answer) {
        lblAnswerTime->setText(
            blog.strCreateDate.isEmpty()
                ? QString()
                : Common::getDateTimeStrStyle2(blog.strCreateDate, QStringLiteral("yyyy-MM-dd HH:mm")));
        paint(lblAnswerTime, skin("Tab_Item_Color"));
        Views::setFrame(lblAnswerTime, QRectF(0, 10, w - 12, 24));
        y = 24 + 10 + 10;
    }
    y += initVoteView(y);
    y += initActivityView(y);
    y += initVideoView(y);
    y += initLinkView(y);
    Views::setFrame(viewSepView, QRectF(0, y + 10, w, 10));
    m_footHeight = y + 10 + 10;
}

double ShareDetailHeaderView::initVoteView(double y)
{
    // Deleting the widget clears the QPointer, so the early return below leaves it null and not
    // dangling. The video, link and tag blocks rely on the same.
    delete viewVoteContainer;
    if (!_blogVo->voteVo)
        return 0;
    auto *vote = new ShareVoteView(_blogVo, m_overlayView, viewFootView);
    connect(vote, &ShareVoteView::pictureRequested, this, &ShareDetailHeaderView::votePictureRequested);
    viewVoteContainer = vote;
    const double h = vote->height();
    Views::setFrame(vote, QRectF(0, y, kScreenWidth, h));
    vote->show();
    return h;
}

double ShareDetailHeaderView::initVideoView(double y)
{
    delete viewVideoContainer;
    if (_blogVo->aryVideoUrl.isEmpty())
        return 0;
    const double w = kScreenWidth;
    // Further addresses in the list get no tile. The tile's callback keeps its own copy of this
    // one, so it does not depend on _blogVo at the time of the tap.
    const QString url = _blogVo->aryVideoUrl.first();
    viewVideoContainer = Views::makeView(viewFootView, QRectF(0, y, w, w));
    // The tile reads the frame and length on a worker, also over the network.
    auto *tile = new VideoPreviewView(
        QRectF(12, 12, w - 24, w - 24), [this, url] { emit videoRequested(url); }, [] {}, viewVideoContainer);
    tile->hideCloseButton();
    tile->setVideoFileURL(url);
    tile->show();
    viewVideoContainer->show();
    return w;
}

double ShareDetailHeaderView::initLinkView(double y)
{
    delete viewLinkBK;
    if (_blogVo->strShareLink.isEmpty())
        return 0;
    const double rowW = kScreenWidth - 24;
    viewLinkBK = Views::makeView(viewFootView, QRectF(12, y, rowW, 32), skin("Page_BK_Color"));
    auto *icon = new ImageView(viewLinkBK);
    icon->setImage(SkinManage::imageNamed(QStringLiteral("share_link")));
    Views::setFrame(icon, QRectF(2, 2, 28, 28));
    auto *title = new Label(viewLinkBK);
    title->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Light"), 14));
    paint(title, skin("Content_Color"));
    Views::setFrame(title, QRectF(40, 0, rowW - 50, 32));
    // Elided to the label's own width, 301 on a screen 375 wide, so a long title ends in dots
    // instead of being cut.
    title->setText(QFontMetricsF(title->font()).elidedText(_blogVo->strLinkTitle, Qt::ElideRight, rowW - 50));
    // Created last and as large as the row, so it lies over the icon and title and a tap anywhere
    // on the row reaches it.
    auto *tap = new Button(viewLinkBK);
    Views::setFrame(tap, QRectF(0, 0, rowW, 32));
    for (QWidget *child : viewLinkBK->findChildren<QWidget *>())
        child->show();
    viewLinkBK->show();
    const QString link = _blogVo->strShareLink;
    connect(tap, &QAbstractButton::clicked, this, [this, link] { emit linkRequested(link); });
    return 32 + 10 + 10;
}

// Builds the tag line at y in the header's own coordinates and returns its height, which
// applyBodyHeight adds to the body. One line of text gives at least 5 + 20 + 5 = 30; no tags give
// 0 and no widget.
double ShareDetailHeaderView::initTagView(double y)
{
    delete viewTagContainer;
    lblTagList = nullptr;
    if (!_blogVo || _blogVo->aryTagList.isEmpty())
        return 0;
    const double w = kScreenWidth;
    QStringList names;
    // A null tag still adds an empty name, so its separator shows in the joined text.
    for (const auto &tag : _blogVo->aryTagList)
        names.append(tag ? tag->strTagName : QString());
    viewTagContainer = new QWidget(this);
    auto *icon = new ImageView(viewTagContainer);
    icon->setImage(SkinManage::imageNamed(QStringLiteral("tag_icon")));
    Views::setFrame(icon, QRectF(12, 7, 16, 16));
    lblTagList = multiLine(viewTagContainer, systemFont(14));
    lblTagList->setText(names.join(QStringLiteral("、")));
    paint(lblTagList, skin("Tab_Item_Color"));
    const double labelH = qMax(20.0, textHeight(lblTagList->text(), lblTagList->font(), w - 38 - 12));
    Views::setFrame(lblTagList, QRectF(38, 5, w - 38 - 12, labelH));
    const double t = 5 + labelH + 5;
    Views::setFrame(viewTagContainer, QRectF(0, y, w, t));
    viewTagContainer->show();
    return t;
}

// Asks the page for its content height; the answer comes back later through the callback. One
// question runs at a time, and calls made meanwhile are dropped.
void ShareDetailHeaderView::measureBody()
{
    if (m_measuring)
        return;
    m_measuring = true;
    const int serial = m_loadSerial;
    QPointer<ShareDetailHeaderView> self = this;
    webViewContent->runJavaScript(QString::fromLatin1(kMeasureScript), ContentWebView::World::App,
                                  [self, serial](const QVariant &value) {
                                      // The header may be gone by the time the page answers.
                                      if (!self)
                                          return;
                                      // Cleared before the serial is compared. If an outdated
                                      // answer returned first, the flag would stay set and no body
                                      // would be measured again.
                                      self->m_measuring = false;
                                      if (serial != self->m_loadSerial)
                                          return;
                                      self->applyBodyHeight(value.toDouble());
                                  });
}

void ShareDetailHeaderView::applyBodyHeight(double contentHeight)
{
    // An unchanged height with its tag line in place needs no work, which also ends the round when
    // the new layout itself sets off another measurement. Without tags the steps below simply run
    // again.
    if (contentHeight == m_contentHeight && viewTagContainer)
        return;
    m_contentHeight = contentHeight;
    const double t = initTagView(Views::frame(webViewContent).top() + contentHeight);
    // The web view is made tall enough to reach under the tag line as well: content of 300 and
    // tags of 30 give 330. An empty body still keeps a height of 1.
    m_bodyHeight = qMax(1.0, contentHeight + t);
    m_bodyWait->stopAnimating();
    layoutHeader();
    emit bodyLoaded(true);
    askParentToMeasure();
}

// Places the three parts from the stored heights and creates no content, so it can be repeated at
// will. It emits nothing; callers that changed a height ask the parent to measure themselves.
void ShareDetailHeaderView::layoutHeader()
{
    const double w = width();
    // The share title reaches into the gap above the body.
    Views::setFrame(viewHeadContainer, QRectF(0, 0, w, m_headHeight > 0 ? m_headHeight + 10 : 0));
    const double bodyTop = m_headHeight + 10;
    const double bodyHeight = shownBodyHeight();
    // The web view draws the body; the tag line lies over its lower part.
    Views::setFrame(webViewContent, QRectF(4, bodyTop, w - 8, m_bodyHeight));
    if (viewTagContainer)
        viewTagContainer->raise();
    const QSize wait = m_bodyWait->sizeHint();
    // Centred in the room that shownBodyHeight reserves, which can be taller than the web view
    // itself.
    Views::setFrame(m_bodyWait, QRectF((w - wait.width()) / 2, bodyTop + (bodyHeight - wait.height()) / 2,
                                       wait.width(), wait.height()));
    m_bodyWait->raise();
    Views::setFrame(viewFootView, QRectF(0, bodyTop + bodyHeight + 10, w, m_footHeight));
    viewHeadContainer->raise();
}

// Must add up the same parts and gaps as layoutHeader, so that it equals the foot's lower edge. A
// head of 120, a body of 300 and a foot of 60 give 120 + 10 + 300 + 10 + 60 = 500.
double ShareDetailHeaderView::fittingHeight() const
{
    return m_headHeight + 10 + shownBodyHeight() + 10 + m_footHeight;
}

double ShareDetailHeaderView::shownBodyHeight() const
{
    // Room for the wait indicator until the body has its height.
    constexpr double kWaitHeight = 44;
    // Before the first measurement m_bodyHeight is 1, so the wait gets 44.
    return m_bodyWait->isAnimating() ? qMax(m_bodyHeight, kWaitHeight) : m_bodyHeight;
}

void ShareDetailHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
}

void ShareDetailHeaderView::askParentToMeasure()
{
    emit heightChanged();
}

// Finds out whether the tap hit a picture. The filter gets the point in the overlay view's
// coordinates and can refuse it; the page script gets the point within the web view and returns
// the element's src, or an empty string if there is none.
void ShareDetailHeaderView::handleWebViewImage(const QPointF &position)
{
    if (!m_overlayView)
        return;
    const QPoint inParent = webViewContent->mapTo(m_overlayView, position.toPoint());
    if (m_bodyTapFilter && !m_bodyTapFilter(inParent))
        return;
    const QString script = QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);"
                                          "return e&&e.src?String(e.src):'';})()")
                               .arg(position.x())
                               .arg(position.y());
    QPointer<ShareDetailHeaderView> self = this;
    webViewContent->runJavaScript(script, ContentWebView::World::App, [self](const QVariant &value) {
        const QString address = value.toString();
        if (self && !address.isEmpty())
            self->previewImage(address);
    });
}

void ShareDetailHeaderView::previewImage(const QString &address)
{
    if (!_blogVo || _blogVo->aryPictureUrl.isEmpty())
        return;
    // An address that is not in the post's list gives -1, which becomes 0, so the first picture
    // opens.
    qsizetype index = qMax<qsizetype>(0, _blogVo->aryPictureUrl.indexOf(address));
    const QList<QStringList> &pairs = BlogPictureHelper::getMaxPictureUrl(*_blogVo);
    if (pairs.isEmpty())
        return;
    // A picture that did not parse is missing from the pairs.
    index = qMin(index, pairs.size() - 1);
    QList<QVariantList> images;
    for (const QStringList &pair : pairs)
        images.append(QVariantList{pair.value(0), pair.value(1)});
    emit picturesRequested(images, index);
}

void ShareDetailHeaderView::openLink(const QUrl &url)
{
    const QString address = url.toString();
    if (address.isEmpty())
        return;
    // A true result means the link has been dealt with as a call, so it must not go on to the link
    // routing too.
    if (Common::askToCall(url, this))
        return;
    emit linkRequested(address);
}

void ShareDetailHeaderView::tapHeaderViewAction(CommonHeaderView *)
{
    if (_blogVo)
        emit authorRequested(_blogVo->strCreateBy);
}

} // namespace kerav
