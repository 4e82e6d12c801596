// The prize draw, vote and invitation blocks of the expanded message.
#include "message/detail/MessageCurrentView.h"

#include "core/BusinessCommon.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageTexts.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"

#include <QLabel>

namespace kerav {

using namespace MessageViewKit;

namespace {

QPixmap image(const char *name)
{
    return SkinManage::imageNamed(QString::fromLatin1(name));
}

// A block's panel, in the page colour of the skin.
QWidget *background(QWidget *parent, const QRectF &frame)
{
    QWidget *back = Views::makeView(parent, frame, skin("Page_BK_Color", QColor(239, 239, 244)));
    // The panel is made after the rows on it, once their total height is known. As the later
    // sibling it would cover them if it stayed on top.
    back->lower();
    return back;
}

QColor textColor()
{
    return skin("message_color", QColor(50, 50, 50));
}

// Counts, results and voters: grey, readable on the panel in both skins.
QColor secondaryTextColor()
{
    return skin("Content_Color", QColor(102, 102, 102));
}

// A picture that opens full screen when tapped (its button lies over it).
ImageView *picture(QWidget *parent, const QString &address, const QRectF &frame, bool placeholder,
                   const std::function<void()> &tapped)
{
    auto *view = new ImageView(parent);
    view->setContentMode(ImageView::ScaleAspectFill);
    Views::setFrame(view, frame);
    // Prizes ask for no placeholder and get an empty fallback. Vote options ask for one, since
    // their picture is laid out even when the option has no address.
    const QPixmap fallback = placeholder ? image("vote_default") : QPixmap();
    if (address.isEmpty())
        view->setImage(fallback);
    else
        ImageLoader::shared().loadInto(view, QUrl(address), fallback);
    // Made after the view, the button is the later sibling and takes the taps. Callers rely on the
    // same order to put it above the button that covers the whole row.
    Button *tap = Utils::getTransparentButton(frame, parent, tapped);
    tap->setParent(parent);
    tap->show();
    return view;
}

} // namespace

// Builds the block anew on each pass: the prize rows, then the result or the button below them.
// The returned height is what initWithMessageVo adds to its y; without a lottery the old box is
// dropped and the height is 0. No widget outlives a pass, so what must last, such as an unfolded
// row, is kept in the prize.
double MessageCurrentView::initLotteryView(double y)
{
    const auto lottery = m_currMessageVo->lotteryVo;
    if (!lottery) {
        dropContainer(viewLotteryContainer);
        return 0;
    }
    QWidget *box = container(viewLotteryContainer, y);
    box->setObjectName(QStringLiteral("MessageLottery"));
    const double s = kScreenWidth;
    QLabel *deadline = label(box, helvetica(15), textColor());
    deadline->setText(MessageTexts::lotteryDeadline(*lottery));
    Views::setFrame(deadline, QRectF(20, 0, s - 40, 25));

    double top = 30;
    const double rowsTop = top;
    for (int i = 0; i < lottery->aryLotteryOption.size(); ++i) {
        const auto prize = lottery->aryLotteryOption.at(i);
        if (i > 0)
            Views::setFrame(line(box), QRectF(9.5, top, s - 19, 0.5));
        top += 10;
        const bool hasPicture = !prize->strLotteryImgUrl.isEmpty();
        QLabel *name = label(box, helvetica(14), textColor(), true);
        name->setText(prize->strLotteryName);
        // Both widths end the name at s - 70: 65 + (s - 135) beside a picture, 20 + (s - 90)
        // without one. Change a left edge and its width together.
        const double nameWidth = hasPicture ? s - 135 : s - 90;
        const double nameHeight = qMax(17.0, textHeight(prize->strLotteryName, name->font(), nameWidth));
        Views::setFrame(name, QRectF(hasPicture ? 65 : 20, top, nameWidth, nameHeight));
        QLabel *count = label(box, helvetica(14), secondaryTextColor(), true);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setText(
            QStringLiteral("总数:%1 \n 剩余:%2").arg(prize->nLotteryNum).arg(prize->nLotteryLeftNum));
        Views::setFrame(count, QRectF(s - 120, top, 100, 35));
        QLabel *winners = label(box, helvetica(16), secondaryTextColor(), prize->bExpansion);
        const QString winnersText = QStringLiteral("中奖者：%1").arg(prize->strWinLotteryName);
        const double oneLine = QFontMetricsF(winners->font()).height();
        // A folded row is one line high and its text is cut to fit. An unfolded one takes the
        // wrapped height, but at least one line even if the text measures less.
        const double winnersHeight =
            prize->bExpansion ? qMax(oneLine, textHeight(winnersText, winners->font(), s - 40)) : oneLine;
        winners->setText(prize->bExpansion
                             ? winnersText
                             : winners->fontMetrics().elidedText(winnersText, Qt::ElideRight, int(s - 40)));
        // The 45 clears the picture and the count, both 35 high, with a gap of 10. A name 17 high
        // gives 27, so 45 wins; a name 60 high pushes the winners down to 70.
        const double winnersTop = top + qMax(nameHeight + 10, 45.0);
        Views::setFrame(winners, QRectF(20, winnersTop, s - 40, winnersHeight));
        const double rowBottom = winnersTop + winnersHeight + 10;
        // The button covers the whole row, so it can be made only when the row's bottom is known.
        // The fold is flipped in the shared prize and the layout is queued, because a rebuild
        // drops the box this very button sits in.
        Button *unfold = Utils::getTransparentButton(QRectF(0, top, s, rowBottom - top), box, [this, prize] {
            prize->bExpansion = !prize->bExpansion;
            scheduleRelayout();
        });
        unfold->setParent(box);
        unfold->show();
        // This has to follow the row button: the picture's own button then lies above it, and a
        // tap there opens the picture instead of folding the row.
        if (hasPicture) {
            const QString address = prize->strLotteryImgUrl;
            picture(box, address, QRectF(20, top, 35, 35), false,
                    [this, address] { emit pictureRequested(address); });
        }
        top = rowBottom;
    }
    background(box, QRectF(0, rowsTop, s, top - rowsTop));

    const double r = top + 20;
    const auto state = MessageTexts::lotteryState(*lottery, MessageDetailModel::isSender(*m_currMessageVo));
    double area = 50;
    if (state == MessageTexts::LotteryState::Won) {
        const QString won = MessageTexts::wonPrizeName(*lottery);
        QLabel *prize = label(box, helvetica(17), skin("message_color", QColor(50, 50, 50)), true);
        prize->setObjectName(QStringLiteral("MessageLotteryWon"));
        prize->setAlignment(Qt::AlignCenter);
        prize->setText(won);
        const double h = qMax(20.0, textHeight(won, prize->font(), s - 40));
        auto *back = new ImageView(image("lottery_result_bk"), box);
        Views::setFrame(back, QRectF(20, r, s - 40, h + 50));
        Views::setFrame(prize, QRectF(20, r + 15, s - 40, h));
        prize->raise();
        // The backdrop starts at r and is h + 50 high, so 20 points stay free below it. A name 20
        // high gives an area of 90, against the 50 that a button needs.
        area = h + 70;
    } else {
        const bool open = state == MessageTexts::LotteryState::Open;
        // A draw that is not open shows the primary button's disabled look.
        Button *button = skinButton(box, MessageTexts::lotteryButtonTitle(state), helvetica(15));
        button->setObjectName(QStringLiteral("MessageLotteryButton"));
        if (!open)
            button->setEnabled(false);
        Views::setFrame(button, QRectF(60, r + 10, s - 120, 30));
        if (open) {
            QPointer<MessageDetailModel> model(m_model);
            // The block may be rebuilt while a request is on its way, so the new button reads the
            // state now and follows the signal for later changes. The button is the connection's
            // context, which ends the connection when a rebuild deletes it.
            button->setEnabled(!(model && model->isSending()));
            connect(button, &QAbstractButton::clicked, this, [model, lottery] {
                if (model)
                    model->draw(lottery);
            });
            if (model)
                connect(model, &MessageDetailModel::sendingChanged, button,
                        [button](bool sending) { button->setEnabled(!sending); });
        }
    }
    const double height = r + area;
    Views::setFrame(box, QRectF(0, y, s, height));
    return height;
}

// Lays out one row per option, then the two commit buttons if the user has not voted yet. The
// voted flag decides the whole look: before the vote the check buttons work and names run wide,
// afterwards they are disabled and results take the right side. Returns the block's height, 0
// without a vote.
double MessageCurrentView::initVoteView(double y)
{
    const auto vote = m_currMessageVo->voteVo;
    if (!vote) {
        dropContainer(viewVoteContainer);
        return 0;
    }
    QWidget *box = container(viewVoteContainer, y);
    box->setObjectName(QStringLiteral("MessageVote"));
    const double s = kScreenWidth;
    const bool voted = vote->bAlreadVote;
    const bool sender = MessageDetailModel::isSender(*m_currMessageVo);
    QPointer<MessageDetailModel> model(m_model);
    double top = 15;
    // Read by option index below, so the list must have one share for each option, in the same
    // order.
    const QList<int> shares = MessageTexts::voteShares(*vote);
    for (int i = 0; i < vote->aryVoteOption.size(); ++i) {
        const auto option = vote->aryVoteOption.at(i);
        if (i > 0)
            Views::setFrame(line(box), QRectF(9.5, top, s - 19, 0.5));
        QLabel *name = label(box, helvetica(14), textColor(), true);
        name->setText(option->strOptionName);
        // The name starts at 105. It ends at s - 20 before the vote and at s - 85 after it, to
        // leave room for the result at the right.
        const double nameWidth = voted ? s - 190 : s - 125;
        const double nameHeight = qMax(17.0, textHeight(option->strOptionName, name->font(), nameWidth));
        Views::setFrame(name, QRectF(105, top + 13, nameWidth, nameHeight));
        // A one-line name 17 high makes the row 13 + 17 + 13 = 43 high, enough for the check
        // button and the picture beside it.
        double bottom = top + 13 + nameHeight + 13;

        auto *check = new Button(Button::Custom, box);
        check->setObjectName(QStringLiteral("MessageVoteCheck"));
        // Two different fields: the cast vote once the user has voted, the choice not yet sent
        // before that.
        const bool marked = voted ? option->bAlreadyVote : option->nSelected != 0;
        check->setImage(image(marked ? "vote_chk" : "vote_unchk"));
        Views::setFrame(check, QRectF(11, top + 1.5, 33, 40));
        if (voted) {
            check->setEnabled(false);
            QLabel *result = label(box, helvetica(15), secondaryTextColor());
            result->setObjectName(QStringLiteral("MessageVoteResult"));
            result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            result->setText(MessageTexts::voteResult(*option, shares.at(i)));
            Views::setFrame(result, QRectF(s - 114.5, top + 16, 100, 16));
            if (sender) {
                // Only the sender sees who voted, folded until tapped.
                if (option->bExpansion) {
                    QLabel *voters = label(box, helvetica(12), secondaryTextColor(), true);
                    voters->setObjectName(QStringLiteral("MessageVoters"));
                    const QString names = MessageTexts::voterNames(*option);
                    voters->setText(names);
                    const double h = textHeight(names, voters->font(), s - 70);
                    Views::setFrame(voters, QRectF(55, top + 13 + nameHeight + 13, s - 70, h));
                    // The names begin where the folded row would end. With names 30 high a row of
                    // 43 grows to 43 + 13 + 30 = 86, and the next option starts there.
                    bottom += 13 + h;
                }
                // Made after the names so that its height takes them in, and a tap on them folds
                // the row again. The picture's button follows further down and stays above this
                // one.
                Button *unfold =
                    Utils::getTransparentButton(QRectF(0, top, s, bottom - top), box, [this, option] {
                        option->bExpansion = !option->bExpansion;
                        scheduleRelayout();
                    });
                unfold->setParent(box);
                unfold->setObjectName(QStringLiteral("MessageVoterToggle"));
                unfold->show();
            }
        } else {
            // The click changes nothing in the view itself. The model is told, and the view is
            // laid out again when the model emits layoutChanged.
            connect(check, &QAbstractButton::clicked, this, [model, vote, option] {
                if (model)
                    model->markOption(vote, option);
            });
        }
        const QString address = option->strImage;
        // An option without a picture still gets its placeholder and button, but a tap on it must
        // not ask for an empty address.
        picture(box, address, QRectF(55, top + 3.5, 35, 35), true, [this, address] {
            if (!address.isEmpty())
                emit pictureRequested(address);
        });
        top = bottom;
    }
    background(box, QRectF(0, 15, s, top - 15));
    // The upright line runs between the check buttons, which end at 44, and the pictures, which
    // start at 55. It needs the final top, so it comes after the loop.
    Views::setFrame(line(box), QRectF(45, 15, 0.5, top - 15));
    double height = top + 15;
    if (!voted) {
        const double buttonsTop = top + 15;
        // Two buttons 130 wide with 20 between them, centred: at a width of 320 they cover 20 to
        // 150 and 170 to 300. They differ only in title, place, object name and the anonymous flag
        // they send.
        const struct
        {
            const char *title;
            double x;
            bool anonymous;
        } commits[] = {{"提交", s / 2 - 140, false}, {"匿名提交", s / 2 + 10, true}};
        for (const auto &commit : commits) {
            Button *button = skinButton(box, QString::fromUtf8(commit.title), helvetica(18, true));
            button->setObjectName(commit.anonymous ? QStringLiteral("MessageVoteAnonymous")
                                                   : QStringLiteral("MessageVoteCommit"));
            Views::setFrame(button, QRectF(commit.x, buttonsTop, 130, 36));
            const bool anonymous = commit.anonymous;
            connect(button, &QAbstractButton::clicked, this, [model, vote, anonymous] {
                if (model)
                    model->commitVote(vote, anonymous);
            });
        }
        // The buttons start 15 below the rows and are 36 high, which makes 51, and another 15 stay
        // free below them.
        height = top + 51 + 15;
    }
    Views::setFrame(box, QRectF(0, y, s, height));
    return height;
}

// Shows the reply bar to everyone but the sender, then the members by reply. The codes 1, 2 and 3
// for joining, not joining and maybe tie the two halves together: they are sent with a reply and
// used again to pick the members.
double MessageCurrentView::initScheduleView(double y)
{
    const auto schedule = m_currMessageVo->scheduleVo;
    if (!schedule) {
        dropContainer(viewScheduleContainer);
        return 0;
    }
    QWidget *box = container(viewScheduleContainer, y);
    box->setObjectName(QStringLiteral("MessageSchedule"));
    const double s = kScreenWidth;
    double listsTop = 15;
    if (!MessageDetailModel::isSender(*m_currMessageVo)) {
        // The reply bar.
        Views::makeView(box, QRectF(9.5, 15, s - 19, 47), skin("Page_BK_Color", QColor(239, 239, 244)));
        // Three equal cells within margins of 10: at a width of 320 each is 100 wide, and the
        // dividers stand at 110 and 210.
        const double w = (s - 20) / 3;
        const char *titles[] = {"参加", "不参加", "不确定"};
        QPointer<MessageDetailModel> model(m_model);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                Views::setFrame(line(box), QRectF(10 + w * i, 15, 0.5, 47));
            const int reply = i + 1;
            Button *button = Utils::getTransparentButton(
                QRectF(10 + w * i, 15, w, 47), box, [this, model, schedule, reply] {
                    // Joining or maybe: the calendar too, if the user wants it.
                    const bool calendar =
                        reply != 2 && Common::ask(QStringLiteral("是否加入系统日历？"), this);
                    // Checked only after the question has been answered, since the model may be
                    // gone by then. For reply 2 the question is skipped and the calendar flag is
                    // false.
                    if (model)
                        model->replySchedule(schedule, reply, calendar);
                });
            button->setParent(box);
            button->setObjectName(QStringLiteral("MessageScheduleReply%1").arg(reply));
            button->setTitle(QString::fromUtf8(titles[i]));
            button->setTitleColor(textColor());
            button->setFont(helvetica(16));
            button->show();
        }
        // The bar ends at 15 + 47 = 62, and 10 more separate it from the lists. The sender's lists
        // start at 15 instead.
        listsTop = 72;
    }
    double top = listsTop + 15;
    const char *heads[] = {"参加人: %1", "不参加: %1", "不确定: %1"};
    // A reply nobody gave keeps its line, at least 17 high, so all three headings are there.
    for (int reply = 1; reply <= 3; ++reply) {
        QLabel *members = label(box, helvetica(14), textColor(), true);
        members->setObjectName(QStringLiteral("MessageScheduleMembers%1").arg(reply));
        const QString text =
            QString::fromUtf8(heads[reply - 1])
                .arg(BusinessCommon::getScheduleMemberByType(reply, schedule->aryUserJoinState));
        members->setText(text);
        const double h = qMax(17.0, textHeight(text, members->font(), s - 40));
        Views::setFrame(members, QRectF(20, top, s - 40, h));
        top += h + 15;
    }
    background(box, QRectF(0, listsTop, s, top - listsTop));
    // The last step left a gap of 15 inside the panel, and the block ends 15 below that. For the
    // sender, three lists 17 high take top from 30 to 126, and the block is 141 high.
    const double height = top - 15 + 30;
    Views::setFrame(box, QRectF(0, y, s, height));
    return height;
}

} // namespace kerav
