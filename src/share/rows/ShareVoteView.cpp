/*
 * Lays out a vote's block with fixed frames once, at construction, and then handles the taps on
 * it. The form is chosen in build() from the vote's flags: check buttons with a live vote button,
 * or result bars with a disabled one. Ticks are kept in nSelected of the shared VoteVo's options,
 * not in the buttons, so a tap writes them there and the commit reads them back, checks them and
 * sends them. Buttons and pictures carry a tag of base plus option index, which leads from a tap
 * to its option. A vote the server took marks the options and posts a refresh notice; this view
 * does not rebuild itself.
 */
#include "share/rows/ShareVoteView.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderMessage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/ShareStyle.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QMouseEvent>

namespace kerav {

namespace {

// The size is in pixels, not points, to match the pixel frames in build().
Label *label(QWidget *parent, int size, const QColor &color,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new Label(parent);
    QFont font;
    font.setPixelSize(size);
    l->setFont(font);
    // The label's own palette is copied and one role changed, so its other colours stay as they
    // were.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setAlignment(alignment);
    return l;
}

// A picture of an option that opens full screen.
class TapImage : public ImageView
{
public:
    TapImage(QWidget *parent, std::function<void()> tapped) : ImageView(parent), m_tapped(std::move(tapped))
    {
        setTakesClicks(true);
    }

protected:
    // Acts on release and ignores the event's details, so neither the button nor the position
    // matters.
    void mouseReleaseEvent(QMouseEvent *) override { m_tapped(); }

private:
    std::function<void()> m_tapped;
};

} // namespace

// The blog and its voteVo must both be set: build() reads the vote at once. The vote is shared
// with the record, not copied, so ticks made here are seen by whoever else holds it.
ShareVoteView::ShareVoteView(const std::shared_ptr<BlogVo> &blog, QWidget *overlayView, QWidget *parent)
    : QWidget(parent), m_blog(blog), m_vote(blog->voteVo), m_overlayView(overlayView)
{
    build();
}

double ShareVoteView::blockHeight(const VoteVo &vote)
{
    // Must follow the frames in build(): the rows end at 62 + 60 per option, the line of voters
    // ends 130.5 below that, and 20 stay free under it. Three options give 212.5 + 180 = 392.5.
    return 212.5 + 60.0 * double(vote.aryVoteOption.size());
}

QString ShareVoteView::rulesText(const VoteVo &vote)
{
    if (vote.nVoteType == 0)
        return QStringLiteral("单选");
    // A maximum of 0 means no upper limit, here as in checkChoice and doVoteOperation. A minimum
    // of 2 with a maximum of 0 reads "多选（最少2项，最多不限）".
    const QString most =
        vote.nMaxOption == 0 ? QStringLiteral("最多不限") : QStringLiteral("最多%1项").arg(vote.nMaxOption);
    return QStringLiteral("多选（最少%1项，%2）").arg(vote.nMinOption).arg(most);
}

QString ShareVoteView::percentText(qint64 count, qint64 total)
{
    // Also keeps a total of 0 out of the division below.
    if (count < 1 || total < 1)
        return QStringLiteral("0%");
    // Whole-number division cuts the fraction off, so 2 of 3 shows 66%, and three equal options
    // show 33% each, 99% together.
    return QStringLiteral("%1%").arg(qMax<qint64>(1, count * 100 / total));
}

QString ShareVoteView::checkChoice(const VoteVo &vote, const QList<qint64> &chosen)
{
    // Comes before the limits and holds for both kinds of vote, so an empty choice is refused even
    // when the minimum is 0.
    if (chosen.isEmpty())
        return QStringLiteral("请选择投票项");
    // A single choice needs no count check, because doVoteOperation leaves one option ticked at
    // most.
    if (vote.nVoteType == 1) {
        if (chosen.size() < vote.nMinOption)
            return QStringLiteral("最少%1项").arg(vote.nMinOption);
        if (vote.nMaxOption != 0 && chosen.size() > vote.nMaxOption)
            return QStringLiteral("最多%1项").arg(vote.nMaxOption);
    }
    return QString();
}

bool ShareVoteView::votingForm() const
{
    // Read once by build(); a flag that changes later does not change the form of a view already
    // built.
    return !m_vote->bOverdue && !m_vote->bAlreadVote;
}

void ShareVoteView::build()
{
    const double w = kScreenWidth;
    const VoteVo &vote = *m_vote;
    // Half a pixel wider than the screen on both sides, so the band's ends fall outside it.
    auto *band = Views::makeView(this, QRectF(-0.5, 0, w + 1, 10), skin("Page_BK_Color"));
    Views::makeView(band, QRectF(0, 0, w + 1, 0.5), skin("Wire_Frame_Color"));
    Views::makeView(band, QRectF(0, 9.5, w + 1, 0.5), skin("Wire_Frame_Color"));
    auto *rules = label(this, 16, skin("Menu_Title_Color"));
    rules->setText(rulesText(vote));
    Views::setFrame(rules, QRectF(12, 30, w - 24, 22));

    const bool voting = votingForm();
    double y = 62;
    // Rows are 58 high at a step of 60, which leaves a gap of 2. After the loop y stands at 62 +
    // 60 per option, and the vote button and the line of voters are placed from it.
    for (int i = 0; i < vote.aryVoteOption.size(); ++i, y += 60) {
        const auto &option = vote.aryVoteOption.at(i);
        // The sheet draws the rounded row; a palette fill would square it.
        auto *row = Views::makeView(this, QRectF(12, y, w - 24, 58));
        // The style sheet below selects by this name, so the two must change together.
        row->setObjectName(QStringLiteral("VoteOptionRow"));
        row->setStyleSheet(QStringLiteral("#VoteOptionRow { background: %1; border-radius: 5px; }")
                               .arg(skin("Page_BK_Color").name()));
        // In the voting form the text starts where the check button ends, at 12 + 58 = 70.
        double textLeft = voting ? 70 : 21;
        if (vote.nContentType == 1) {
            // The picture is a child of the whole view, not of the row, so its frame includes y.
            // The block passes the same tag that is set on the view, and tapVoteImageView takes
            // the index back out of it.
            auto *picture = new TapImage(this, [this, i] { tapVoteImageView(kPictureTagBase + i); });
            picture->setContentMode(ImageView::ScaleAspectFill);
            Views::setTag(picture, kPictureTagBase + i);
            Views::setFrame(picture, QRectF(voting ? 72 : 21, y + 7, 44, 44));
            ImageLoader::shared().loadInto(picture, QUrl(option->strImage),
                                           SkinManage::imageNamed(QStringLiteral("default_image")));
            // Past the picture's width of 44 and a gap of 18: 134 while voting, 83 in the results.
            textLeft = (voting ? 72 : 21) + 44 + 18;
        }
        auto *text = label(this, 14, skin("Menu_Title_Color"));
        if (voting) {
            auto *check = new Button(this);
            // Tagged by place: an id may take all 64 bits.
            Views::setTag(check, kCheckTagBase + i);
            Views::setFrame(check, QRectF(12, y, 58, 58));
            check->setImage(SkinManage::imageNamed(option->nSelected ? QStringLiteral("list_selected")
                                                                     : QStringLiteral("list_unselected")));
            connect(check, &QAbstractButton::clicked, this, [this, check] { doVoteOperation(check); });
            Views::setFrame(text, QRectF(textLeft, y + 7, w - 21 - textLeft, 44));
        } else {
            // Stops 2 short of the column for count and percent, which starts at w - 75.
            const double textW = w - 77 - textLeft;
            Views::setFrame(text, QRectF(textLeft, y + 8, textW, 36));
            // The bar uses the exact fraction, while percentText rounds. For 1 of 300 the bar
            // fills a 300th of its track beside the text "1%". With no votes it stays empty
            // instead of dividing by 0.
            const double share = vote.nVoteTotal < 1 ? 0 : double(option->nCount) / double(vote.nVoteTotal);
            auto *track = Views::makeView(this, QRectF(textLeft, y + 8 + 36 + 3, textW - 20, 4),
                                          skin("Points_Track_Color"));
            // The skin's highlight colour marks the options with bAlreadyVote set, the flag
            // doCommitVote writes.
            Views::makeView(track, QRectF(0, 0, (textW - 20) * share, 4),
                            option->bAlreadyVote ? skin("Tab_Item_Color_H") : QColor(240, 167, 137));
            auto *count = label(this, 14, skin("Menu_Title_Color"), Qt::AlignRight | Qt::AlignVCenter);
            count->setText(QStringLiteral("%1票数").arg(option->nCount));
            Views::setFrame(count, QRectF(w - 12 - 55 - 8, y + 7, 55, 20));
            auto *percent = label(this, 14, skin("Menu_Title_Color"), Qt::AlignRight | Qt::AlignVCenter);
            percent->setObjectName(QStringLiteral("percent%1").arg(i));
            percent->setText(percentText(option->nCount, vote.nVoteTotal));
            Views::setFrame(percent, QRectF(w - 12 - 55 - 8, y + 29, 55, 20));
        }
        text->setFittingText(option->strOptionName);
    }

    btnVote = new Button(this);
    Views::setTag(btnVote, kVoteButtonTag);
    Views::setFrame(btnVote, QRectF((w - 70) / 2, y + 28, 70, 70));
    // Half of the 70 side, which makes the button a circle.
    btnVote->setCornerRadius(35);
    QFont font;
    font.setPixelSize(16);
    btnVote->setFont(font);
    if (voting) {
        btnVote->setTitle(QStringLiteral("投票"));
        btnVote->setTitleColor(FixedColors::kOnFill);
        btnVote->setBackgroundColor(skin("Tab_Item_Color_H"));
        connect(btnVote, &QAbstractButton::clicked, this, [this] { doCommitVote(btnVote); });
    } else {
        // A vote that is both cast and overdue reads as cast, since that flag is asked first.
        btnVote->setTitle(vote.bAlreadVote ? QStringLiteral("已投") : QStringLiteral("过期"));
        btnVote->setTitleColor(skin("Menu_Title_Color"));
        btnVote->setBackgroundColor(skin("Wire_Frame_Color"));
        btnVote->setEnabled(false);
    }
    auto *people = new Label(this);
    people->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Light"), 12));
    QPalette pal = people->palette();
    pal.setColor(QPalette::WindowText, skin("myjob_Button_title_color"));
    people->setPalette(pal);
    people->setAlignment(Qt::AlignCenter);
    people->setText(QStringLiteral("%1人参与投票").arg(vote.nVotePersonTotal));
    Views::setFrame(people, QRectF(0, y + 28 + 70 + 15, w, 17.5));
}

// Changes the ticks in the record first and then redraws the buttons from it. The maximum is
// enforced here at each tap; the minimum can only be judged in doCommitVote, once the choice is
// finished.
void ShareVoteView::doVoteOperation(Button *sender)
{
    const QList<std::shared_ptr<VoteOptionVo>> &options = m_vote->aryVoteOption;
    const qsizetype tappedAt = Views::tag(sender) - kCheckTagBase;
    // value() answers a null pointer for an index outside the list, so a foreign tag ends here
    // without effect.
    const std::shared_ptr<VoteOptionVo> tapped = options.value(tappedAt);
    if (!tapped)
        return;
    auto mark = [this, &options](qsizetype at) {
        // Finds the button by its tag; without one, as in the results form, nothing is redrawn.
        if (auto *button = qobject_cast<Button *>(Views::viewWithTag(this, kCheckTagBase + int(at))))
            button->setImage(SkinManage::imageNamed(options.at(at)->nSelected
                                                        ? QStringLiteral("list_selected")
                                                        : QStringLiteral("list_unselected")));
    };
    // Single choice rewrites all options, which clears the earlier tick. Tapping the ticked option
    // again leaves it ticked.
    if (m_vote->nVoteType == 0) {
        for (qsizetype i = 0; i < options.size(); ++i) {
            options.at(i)->nSelected = i == tappedAt ? 1 : 0;
            mark(i);
        }
        return;
    }
    // Taking a tick away cannot exceed the maximum, so it needs no count.
    if (tapped->nSelected) {
        tapped->nSelected = 0;
    } else {
        qint64 ticked = 0;
        for (const auto &option : options)
            ticked += option->nSelected ? 1 : 0;
        // The count is taken before the new tick is added, hence >=. With a maximum of 2 and two
        // ticked, a third tap gets the tip and changes nothing.
        if (m_vote->nMaxOption != 0 && ticked >= m_vote->nMaxOption) {
            Common::bubbleTip(QStringLiteral("不能超过最多选项"),
                              m_overlayView ? m_overlayView.data() : this);
            return;
        }
        tapped->nSelected = 1;
    }
    mark(tappedAt);
}

// Collects the ids of the ticked options in list order, stops with an alert at the first broken
// rule, and otherwise sends them.
void ShareVoteView::doCommitVote(Button *sender)
{
    QList<qint64> chosen;
    for (const auto &option : m_vote->aryVoteOption)
        if (option->nSelected)
            chosen.append(option->nOptionId);
    const QString problem = checkChoice(*m_vote, chosen);
    if (!problem.isEmpty()) {
        Common::tipAlert(problem);
        return;
    }
    // The overlay view is held weakly and may be gone by now; this view then takes its place.
    QWidget *overlay = m_overlayView ? m_overlayView.data() : this;
    // The button made in build() carries kVoteButtonTag and so sends 0; a sender with another tag
    // would send 1.
    const int anonymous = Views::tag(sender) == kVoteButtonTag ? 0 : 1;
    // The answer's block holds the vote and not this view, so the marks still reach the record if
    // the view has been destroyed meanwhile.
    const std::shared_ptr<VoteVo> vote = m_vote;
    ServerProvider::operateVote(vote->strID, chosen, anonymous,
                                waitingCall(overlay, nullptr)
                                    .whenLeft(QStringLiteral("投票"), QStringLiteral("投票成功"))
                                    .afterwards([vote, chosen](const ServerReturnInfo &info) {
                                        // Marked only once the server took the vote, whatever became of the
                                        // row.
                                        if (!info.bSuccess)
                                            return;
                                        // Sets the flag on all options, also to false on those not
                                        // chosen, so no older mark remains.
                                        for (const auto &option : vote->aryVoteOption)
                                            option->bAlreadyVote = chosen.contains(option->nOptionId);
                                        // Posted after the marks are written, so a listener that
                                        // reads the record finds them in place.
                                        NotificationCenter::defaultCenter().postNotification(
                                            UiNotices::kRefreshShareDetail);
                                    }));
}

void ShareVoteView::tapVoteImageView(int tag)
{
    // Tag 1001 leads to option 2. An index outside the list gives null, and an option without a
    // picture address sends no signal, though its row shows the default picture.
    const auto option = m_vote->aryVoteOption.value(tag - kPictureTagBase);
    if (option && !option->strImage.isEmpty())
        emit pictureRequested(option->strImage);
}

} // namespace kerav
