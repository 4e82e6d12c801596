/*
 * Builds, fills, lays out and answers for one share row. The constructor makes the views once;
 * setEntity then stores the record in m_blog, fills the views and ends in layoutSubviews, which
 * places them and sets the title and text cut to fit. heightFor gives the table a height without a
 * row, so its numbers have to stay in step with those in layoutSubviews. Taps on picture, link and
 * author go to the delegate, while the arrow opens a chain of sheets that ends in shieldAuthor or
 * reportAuthor. Both of these write through ShareService and read the author from m_blog.
 */
#include "share/rows/ShareListCell.h"

#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/IntegralLadder.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/model/KeyValueVo.h"
#include "core/skin/SkinManage.h"
#include "core/video/BufferVideoFirstImage.h"
#include "net/ServerReturnInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/BlogPictureHelper.h"
#include "share/ReportUserVo.h"
#include "share/ShareService.h"
#include "share/ShareStyle.h"
#include "share/ShareTextFit.h"
#include "share/rows/ShareListCellDelegate.h"
#include "share/rows/ShareRowSkin.h"
#include "share/rows/ShareRowTexts.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/views/TipNumLabel.h"

#include <QMouseEvent>

namespace kerav {

namespace {

using ShareStyle::paint;

// The side of the picture square. It ends at 56.5 + 8.5 + 110 = 175, which leaves 17 below it in
// the fixed media row of 192.
constexpr double kPicture = 110;
// The body starts where the separator ends, at 56 + 0.5.
constexpr double kBodyTop = 56.5;

} // namespace

ShareListCell::ShareListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *box = contentView();
    box->setAutoFillBackground(true);
    headerView = new CommonHeaderView(QRectF(10, 10, 41, 41), box);
    headerView->setDelegate(this);
    imgViewType = new ImageView(box);
    lblName = new Label(box);
    lblName->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14));
    imgViewLevel = new ImageView(box);
    imgViewTimeIcon = new ImageView(box);
    lblTime = new Label(box);
    QFont small = lblTime->font();
    small.setPixelSize(11);
    lblTime->setFont(small);
    btnArrow = new Button(box);
    QObject::connect(btnArrow, &QAbstractButton::clicked, this, [this] { buttonAction(btnArrow); });
    viewSepLine = new QWidget(box);
    viewSepLine->setAutoFillBackground(true);
    imgViewSharePic = new ImageView(box);
    imgViewSharePic->setContentMode(ImageView::ScaleAspectFill);
    // The video icon and the count badge are children of the picture: they hide with it, and their
    // frames are relative to its corner.
    imgViewVideoIcon = new ImageView(imgViewSharePic);
    lblPicNum = BlogPictureHelper::makePictureCountLabel(imgViewSharePic);
    lblTitle = new Label(box);
    lblTitle->setFont(ShareTextFit::titleFont());
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContent = new Label(box);
    lblContent->setFont(ShareTextFit::contentFont());
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewLinkCotainer = new QWidget(box);
    viewLinkCotainer->setAutoFillBackground(true);
    imgViewLinkIcon = new ImageView(viewLinkCotainer);
    lblLinkText = new Label(viewLinkCotainer);
    lblLinkText->setFont(ShareTextFit::contentFont());
    imgViewPraiseIcon = new ImageView(box);
    lblPraiseNum = new Label(box);
    imgViewCommentIcon = new ImageView(box);
    lblCommentNum = new Label(box);
    for (QLabel *count : {lblPraiseNum, lblCommentNum})
        count->setFont(small);
    // layoutSubviews divides by this height, so it is set before the first layout and has to be
    // taken again if the font of lblContent changes.
    m_contentLineHeight = ShareTextFit::lineHeight(lblContent->font());
    refreshSkin();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
}

ShareListCell::~ShareListCell() = default;

// Media rows have a fixed height whatever their texts. The others add up title, text or link
// strip, and margins: at screen width 375 the texts are measured at 300, and a title of 20 with a
// text of 40 gives 20 + 83.5 + 40 + 40 = 183.5. If the title keeps that height in layoutSubviews,
// the text starts at 95.5 and has 183.5 - 32 - 95.5 = 56 of room, its own 40 and 16 to spare.
double ShareListCell::heightFor(const BlogVo &blog, double screenWidth)
{
    if (!blog.aryPictureUrl.isEmpty() || !blog.aryVideoUrl.isEmpty())
        return kMediaHeight;
    const double width = screenWidth - 75;
    double height = ShareTextFit::fittingHeight(blog.strTitle, ShareTextFit::titleFont(), width) + 74.5 + 9;
    if (!blog.strShareLink.isEmpty())
        height += 32;
    else
        height += ShareTextFit::fittingHeight(blog.strText, ShareTextFit::contentFont(), width);
    return height + 40;
}

// A row without a record asks for no height.
QSizeF ShareListCell::sizeThatFits(const QSizeF &size) const
{
    return QSizeF(size.width(), m_blog ? heightFor(*m_blog, size.width()) : 0);
}

// Only the selection colour is set here. The other colours and the pictures come from ShareRowSkin
// in setEntity, so a row already filled takes a new skin when it is filled again.
void ShareListCell::refreshSkin()
{
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
}

void ShareListCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // Nothing of the previous record may show or arrive late.
    ImageLoader::shared().cancel(imgViewSharePic);
    imgViewSharePic->setImage(QPixmap());
    imgViewType->setImage(QPixmap());
    // Without a record the taps do nothing, and a video frame still on its way no longer matches
    // the row.
    m_blog.reset();
}

// A null record leaves the row as it was. Title and text are not set here but in layoutSubviews,
// because how much of them shows depends on the frames.
void ShareListCell::setEntity(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog)
        return;
    m_blog = blog;
    const ShareRowSkin &look = ShareRowSkin::current();
    Views::setBackgroundColor(contentView(), look.page);
    setBackgroundColor(look.page);

    // Questions show answers instead of comments and have no praise count, so both praise views
    // are hidden for them and shown again for other kinds when the row is reused.
    const bool question = blog->kind == PostKind::Question;
    if (question)
        imgViewType->setImage(look.qaType);
    else if (blog->kind == PostKind::Blog)
        imgViewType->setImage(look.shareType);
    else if (blog->kind == PostKind::Vote)
        imgViewType->setImage(look.voteType);
    else
        imgViewType->setImage(QPixmap());
    imgViewCommentIcon->setImage(question ? look.answers : look.comments);
    imgViewPraiseIcon->setVisible(!question);
    lblPraiseNum->setVisible(!question);

    headerView->refreshViewWithImage(blog->vestImg, blog->strCreateBy);
    lblName->setText(blog->strCreateByName);
    paint(lblName, look.title);
    imgViewLevel->setImage(
        ShareRowSkin::levelImage(IntegralLadder::getIntegralInfo(blog->fIntegral)->strLevelImage));
    lblTime->setText(
        blog->strCreateDate.isEmpty()
            ? QString()
            : Common::getDateTimeStrStyle2(blog->strCreateDate, QStringLiteral("yy-MM-dd HH:mm")));
    paint(lblTime, look.timeText);
    imgViewTimeIcon->setImage(look.time);
    btnArrow->setImage(look.arrow);
    Views::setBackgroundColor(viewSepLine, look.line);

    // The same test as in heightFor. If the two differed, a row could get the fixed height without
    // a picture, or a picture in a row measured for text alone.
    m_hasMedia = !blog->aryPictureUrl.isEmpty() || !blog->aryVideoUrl.isEmpty();
    imgViewSharePic->setVisible(m_hasMedia);
    // The row may be filled again without prepareForReuse, so a load begun for the earlier record
    // is stopped here too.
    ImageLoader::shared().cancel(imgViewSharePic);
    // A record with both a video and pictures shows as a video, without the count badge.
    if (!blog->aryVideoUrl.isEmpty()) {
        lblPicNum->hide();
        imgViewVideoIcon->show();
        imgViewVideoIcon->setImage(look.videoPlay);
        imgViewSharePic->setImage(look.placeholder);
        // Taken only while the row still shows the record that asked.
        std::weak_ptr<BlogVo> asked = blog;
        BufferVideoFirstImage::getFirstFrameImageFromURL(
            blog->aryVideoUrl.first(),
            [this, asked](const QImage &frame) {
                // The weak pointer lets the record go while the frame is fetched. A freed record
                // locks to null, which would equal the null m_blog of an emptied row, hence the
                // test of wanted itself.
                const auto wanted = asked.lock();
                if (wanted && wanted == m_blog)
                    imgViewSharePic->setImage(QPixmap::fromImage(frame));
            },
            this);
    } else if (!blog->aryPictureUrl.isEmpty()) {
        imgViewVideoIcon->hide();
        lblPicNum->show();
        // The badge counts all the pictures, though only the first is loaded.
        lblPicNum->setText(QString::number(blog->aryPictureUrl.size()));
        ImageLoader::shared().loadInto(imgViewSharePic, QUrl(blog->aryPictureUrl.first()), look.placeholder);
    } else {
        imgViewVideoIcon->hide();
        lblPicNum->hide();
        imgViewSharePic->setImage(QPixmap());
    }

    // The link strip takes the place of the text: both get the same frame in layoutSubviews, so
    // exactly one of them may be visible.
    const bool link = !blog->strShareLink.isEmpty();
    viewLinkCotainer->setVisible(link);
    lblContent->setVisible(!link);
    Views::setBackgroundColor(viewLinkCotainer, look.page);
    paint(lblLinkText, look.linkText);
    imgViewLinkIcon->setImage(look.link);

    paint(lblTitle, look.title);
    paint(lblContent, look.content);
    lblPraiseNum->setText(QString::number(blog->nPraiseCount));
    lblCommentNum->setText(QString::number(blog->nCommentCount));
    paint(lblPraiseNum, look.counts);
    paint(lblCommentNum, look.counts);
    imgViewPraiseIcon->setImage(look.praise);
    // Comes last, since the layout reads m_blog, m_hasMedia and the name set above.
    layoutSubviews();
}

// Runs on each fill and whenever the base class asks for a layout, so fitted texts are kept in
// ShareRowTexts and cut again only when the width or the number of lines changes.
void ShareListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const double h = contentView()->height();
    Views::setFrame(imgViewType, QRectF(w - 47 - 24, 18, 22, 22));
    const QFontMetrics nameMetrics(lblName->font());
    // The cap keeps the level badge clear of the type icon: at width 375 the name takes 205 at
    // most, the badge ends at 60 + 205 + 5 + 25 = 295, and the icon starts at 304.
    const double nameWidth = qMin<double>(nameMetrics.horizontalAdvance(lblName->text()) + 2, w - 60 - 110);
    Views::setFrame(lblName, QRectF(60, 10, nameWidth, 18));
    // The badge is 25 high and centred on the name's middle line at 19, so it starts at 6.5.
    Views::setFrame(imgViewLevel, QRectF(60 + nameWidth + 5, 10 + 9 - 12.5, 25, 25));
    Views::setFrame(imgViewTimeIcon, QRectF(60, 32, 12, 12));
    Views::setFrame(lblTime, QRectF(77, 32.5, w - 77 - 75, 12));
    Views::setFrame(btnArrow, QRectF(w - 50, 10, 50, 40));
    Views::setFrame(viewSepLine, QRectF(10, 56, w - 20, 0.5));
    headerView->raise();

    const double picture = m_hasMedia ? kPicture : 0;
    Views::setFrame(imgViewSharePic, QRectF(10, kBodyTop + 8.5, picture, picture));
    // Centred in the picture: 37 + 36 + 37 = 110.
    Views::setFrame(imgViewVideoIcon, QRectF(37, 37, 36, 36));
    // The label has to take the size of its new number before its width is read. The badge then
    // sits in the picture's bottom right corner, at least 14 wide so that one digit does not make
    // it narrower than it is high.
    lblPicNum->adjustSize();
    const QSize badge(qMax(14, lblPicNum->width()), 14);
    lblPicNum->setGeometry(int(picture) - badge.width(), int(picture) - badge.height(), badge.width(),
                           badge.height());

    // At width 375 the texts start at 130 and are 235 wide beside a picture, or start at 10 and
    // are 355 wide without one.
    const double left = m_hasMedia ? 10 + picture + 10 : 10;
    const double textWidth = w - 10 - left;
    const double footer = 32;
    // Stands in for the kept texts when the row has no record, so the steps below need no null
    // checks. It has to outlive the reference fit.
    ShareRowTexts unkept;
    ShareRowTexts &fit = m_blog ? ShareRowTexts::of(m_blog.get(), m_blog->strTitle, m_blog->strText,
                                                    lblTitle->font(), lblContent->font())
                                : unkept;
    // With media the row is fixed: the title takes two lines at most and
    // the text what is left above the counts.
    const int titleLines = m_hasMedia ? 2 : 1000;
    if (fit.width != textWidth || fit.titleLines != titleLines) {
        fit.width = textWidth;
        fit.titleLines = titleLines;
        fit.titleShown = ShareRowTexts::shown(fit.title, lblTitle->font(), textWidth, titleLines);
        fit.titleHeight = ShareTextFit::fittingHeight(fit.titleShown, lblTitle->font(), textWidth);
        // The number of lines is at least 1 further down, so -1 never matches and the text is cut
        // again for the new width.
        fit.textLines = -1;
    }
    lblTitle->setText(fit.titleShown);
    Views::setFrame(lblTitle, QRectF(left, kBodyTop + 10, textWidth, fit.titleHeight));
    const double below = kBodyTop + 10 + fit.titleHeight + 9;
    // Whole lines that fit between the title and the counts. In a media row with a title of 40 the
    // text starts at 115.5, leaving 192 - 32 - 115.5 = 44.5, which is two lines of 18. At least
    // one line is kept even when the room is zero or negative, as in a row not yet given its
    // height.
    const int textLines = qMax(1, int((h - footer - below) / m_contentLineHeight));
    if (fit.textLines != textLines) {
        fit.textLines = textLines;
        fit.textShown = ShareRowTexts::shown(fit.text, lblContent->font(), textWidth, textLines);
        fit.textHeight = ShareTextFit::fittingHeight(fit.textShown, lblContent->font(), textWidth);
    }
    lblContent->setText(fit.textShown);
    Views::setFrame(lblContent, QRectF(left, below, textWidth, fit.textHeight));
    Views::setFrame(viewLinkCotainer, QRectF(left, below, textWidth, 32));
    Views::setFrame(imgViewLinkIcon, QRectF(2, 2, 28, 28));
    // Starts to the right of the icon, which ends at 30, and keeps 8 free at the right edge.
    Views::setFrame(lblLinkText, QRectF(40, 0, textWidth - 40 - 8, 32));
    if (m_blog)
        lblLinkText->setText(m_blog->strLinkTitle);

    // The counts hang from the bottom edge, whatever the row's height. Icons of 12 and labels of
    // 16 share the middle line h - 17, and the labels' top at h - 25 stays below the 32 reserved
    // as footer.
    Views::setFrame(imgViewPraiseIcon, QRectF(w - 119, h - 11 - 12, 12, 12));
    Views::setFrame(lblPraiseNum, QRectF(w - 119 + 12 + 6.5, h - 11 - 14, 60, 16));
    Views::setFrame(imgViewCommentIcon, QRectF(w - 40, h - 11 - 12, 12, 12));
    // The width is what remains up to the right edge: w - 40 + 18.5 + 21.5 = w.
    Views::setFrame(lblCommentNum, QRectF(w - 40 + 12 + 6.5, h - 11 - 14, 40 - 12 - 6.5, 16));
}

// The point is mapped into the content view because the frames it is compared with are relative to
// that view. A tap on the picture or link returns before the base class sees the release; any
// other goes on to it.
void ShareListCell::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = contentView()->mapFrom(this, event->position().toPoint());
    if (imgViewSharePic->isVisible() && imgViewSharePic->geometry().contains(at)) {
        tapContentImageView();
        return;
    }
    if (viewLinkCotainer->isVisible() && viewLinkCotainer->geometry().contains(at)) {
        tapLinkView();
        return;
    }
    TableViewCell::mouseReleaseEvent(event);
}

void ShareListCell::tapContentImageView()
{
    if (!m_blog)
        return;
    // A video plays, as it does from the detail.
    if (!m_blog->aryVideoUrl.isEmpty()) {
        if (m_delegate)
            m_delegate->shareListCellPlayVideo(m_blog->aryVideoUrl.first());
        return;
    }
    if (m_blog->aryPictureUrl.isEmpty())
        return;
    QList<QVariantList> images;
    // value() gives an empty string for an address the pair lacks, where at() would require it to
    // exist.
    for (const QStringList &pair : BlogPictureHelper::getMaxPictureUrl(*m_blog))
        images.append(QVariantList{pair.value(0), pair.value(1)});
    if (m_delegate)
        m_delegate->shareListCellShowPictures(images);
}

void ShareListCell::tapLinkView()
{
    // Routed as the detail routes it.
    if (m_blog && !m_blog->strShareLink.isEmpty() && m_delegate)
        m_delegate->shareListCellOpenLink(m_blog->strShareLink);
}

void ShareListCell::tapHeaderViewAction(CommonHeaderView *)
{
    if (m_blog && m_delegate)
        m_delegate->shareListCellOpenAuthor(m_blog->strCreateBy);
}

// Null when the row has no delegate.
QWidget *ShareListCell::tipView() const
{
    return m_delegate ? m_delegate->cellActionView() : nullptr;
}

void ShareListCell::buttonAction(QObject *sender)
{
    if (sender == btnArrow)
        showMenu();
}

void ShareListCell::showMenu()
{
    auto *sheet = new AlertView(QString(), QString(), nullptr, QString(),
                                {QStringLiteral("屏蔽"), QStringLiteral("举报"), QStringLiteral("取消")});
    Views::setTag(sheet, 1001);
    // The indexes follow the order of the titles: 0 shields, 1 reports, and 2, the cancel button,
    // matches nothing. The row is the connection's context, so a sheet that outlives it calls
    // nothing.
    QObject::connect(sheet, &AlertView::clickedButtonAtIndex, this, [this](int index) {
        if (index == 0)
            confirmShield();
        else if (index == 1)
            askReportReason();
    });
    sheet->show(window());
}

void ShareListCell::confirmShield()
{
    auto *sheet = new AlertView(QStringLiteral("屏蔽后，将不再收到对方的留言和发送的消息"), QString(),
                                nullptr, QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    Views::setTag(sheet, 1002);
    QObject::connect(sheet, &AlertView::clickedButtonAtIndex, this, [this](int index) {
        if (index == 0)
            shieldAuthor();
    });
    sheet->show(window());
}

void ShareListCell::askReportReason()
{
    if (!m_blog)
        return;
    // The reasons may arrive after the row is deleted or emptied, so both are checked before the
    // sheet is made.
    QPointer<ShareListCell> self(this);
    BusinessCommon::getReportUserInfoList(
        contentView(), [self](const BusinessCommon::ReportReasons &reasons) {
            if (!self || !self->m_blog)
                return;
            // A null reason keeps its place with an empty title, because reportAuthor uses the
            // button's index as the index of the reason.
            QStringList titles;
            for (const auto &reason : reasons)
                titles.append(reason ? reason->strValue : QString());
            // Has to stay last: with three reasons its index is 3, which reportAuthor rejects as
            // out of range.
            titles.append(QStringLiteral("取消"));
            auto *sheet = new AlertView(self->m_blog->strCreateByName, QString(), nullptr, QString(), titles);
            Views::setTag(sheet, 1003);
            QObject::connect(sheet, &AlertView::clickedButtonAtIndex, self,
                             [self](int index) { self->reportAuthor(index); });
            sheet->show(self->window());
        });
}

void ShareListCell::shieldAuthor()
{
    if (!m_blog)
        return;
    // The reply needs the record that was shielded, and by then the row may show another one or be
    // gone.
    const auto blog = m_blog;
    QWidget *view = tipView();
    ShareListCellDelegate *delegate = m_delegate;
    // The delegate is no QObject itself, so its life is watched through the object that implements
    // it. For a delegate that is not also a QObject this stays null, and the action is not
    // reported.
    QPointer<QObject> delegateAlive(dynamic_cast<QObject *>(delegate));
    // Guarded by the screen the row shows on: a shield whose screen has gone
    // is told by the handler of left writes.
    ShareService::shieldUserByID(
        blog->strCreateBy,
        waitingCall(view, [blog, view, delegate, delegateAlive](const std::shared_ptr<ServerReturnInfo> &) {
            // The list hears of the shield before the tip is shown, and gets the record captured
            // at the start.
            if (delegateAlive)
                delegate->shareListCellAction(0, blog);
            Common::bubbleTip(QStringLiteral("屏蔽成功"), view);
        }).whenLeft(QStringLiteral("屏蔽"), QStringLiteral("屏蔽成功")));
}

void ShareListCell::reportAuthor(int reasonIndex)
{
    // The index belongs to the list the sheet was made from, so it is checked against the cached
    // one. The cancel button, a negative index and a null reason all end here without a report.
    const auto reasons = BusinessCommon::cachedReportUserInfo();
    if (!m_blog || !reasons || reasonIndex < 0 || reasonIndex >= reasons->size() || !reasons->at(reasonIndex))
        return;
    ReportUserVo report;
    report.strReportUserID = m_blog->strCreateBy;
    report.strReportRefID = m_blog->streamId;
    // Votes are reported as B, like blogs; only questions differ.
    report.strReportRefType = m_blog->kind == PostKind::Question ? QStringLiteral("Q") : QStringLiteral("B");
    report.strReasonID = reasons->at(reasonIndex)->strKey;
    QWidget *view = tipView();
    ShareService::reportUser(report, waitingCall(view, [view](const std::shared_ptr<ServerReturnInfo> &) {
                                         Common::bubbleTip(QStringLiteral("举报成功"), view);
                                     }).whenLeft(QStringLiteral("举报"), QStringLiteral("举报成功")));
}

} // namespace kerav
