// The activity block of the share detail's header: who else takes part and
// the activity's projects as cards leading to their sign-up forms.
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/ShareStyle.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "ui/views/AvatarLook.h"
#include "ui/views/CommonViews.h"

namespace kerav {

namespace {

using ShareStyle::systemFont;

// The text is fixed to plain format because names come from data: a project called "<b>A</b>"
// shows exactly those characters instead of a bold A.
Label *plainLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// A band with hairlines above and below, reaching half a point past both
// sides so that only the horizontal lines show.
QWidget *band(QWidget *parent, const QRectF &frame, const QColor &color)
{
    QWidget *view = Views::makeView(parent, frame, color);
    Views::makeView(view, QRectF(0, 0, frame.width(), 0.5), skin("Wire_Frame_Color"));
    Views::makeView(view, QRectF(0, frame.height() - 0.5, frame.width(), 0.5), skin("Wire_Frame_Color"));
    return view;
}

// Views inside a button take the button's colour roles unless told
// otherwise: labels would draw in the button-text colour and lines in the
// button colour, whatever the skin gave them.
void useOwnColours(QWidget *button)
{
    // The search is recursive but covers only the children that exist now, so callers run this
    // after adding the last child.
    for (QWidget *child : button->findChildren<QWidget *>()) {
        child->setBackgroundRole(QPalette::Window);
        child->setForegroundRole(QPalette::WindowText);
    }
}

// The participants block is 10 of band plus the panel's 94.
constexpr double kParticipantsHeight = 104;
// An avatar's 36 plus a gap of 9.
constexpr double kAvatarStep = 45;
constexpr double kCardGap = 7.5;

// The sign-up line of a card: the count, then the state in its own colour.
QString signupLine(const ActivityProjectVo &project)
{
    const QString state = project.nStatus == 1 ? QStringLiteral("报名已结束") : QStringLiteral(" ");
    return QStringLiteral(
               "<span style=\"color:%1\">已有 %2 人报名　</span><span style=\"color:%3\">%4</span>")
        .arg(skin("Tab_Item_Color").name(QColor::HexArgb))
        .arg(project.nSignupCount)
        .arg(skin("Accent_Deep_Color").name(QColor::HexArgb), state);
}

} // namespace

// Builds the activity block at height y of the foot view and returns the height it takes, or 0
// when the post is missing or no activity. The caller can place what follows from that value.
// Everything is built anew on each call, with the participants on top and the project cards below.
double ShareDetailHeaderView::initActivityView(double y)
{
    // Comes before the test of the post's kind, so the block of an activity shown earlier also
    // goes when the next post has none.
    delete viewActivityContainer;
    if (!_blogVo || _blogVo->kind != PostKind::Activity)
        return 0;
    const double w = kScreenWidth;
    auto *container = new QWidget(viewFootView);
    viewActivityContainer = container;

    // Stays 0 without participants, which moves the projects panel up to the top of the container.
    double participants = 0;
    if (!_blogVo->aryActivityUser.isEmpty()) {
        participants = kParticipantsHeight;
        band(container, QRectF(-0.5, 0, w + 1, 10.5), skin("Page_BK_Color"));
        auto *panel = new Button(container);
        panel->setObjectName(QStringLiteral("participantsPanel"));
        panel->setBackgroundColor(skin("Function_BK_Color"));
        Views::setFrame(panel, QRectF(-0.5, 10, w + 1, 94));
        Views::makeView(panel, QRectF(0, 0, w + 1, 0.5), skin("Wire_Frame_Color"));
        Views::makeView(panel, QRectF(0, 93.5, w + 1, 0.5), skin("Wire_Frame_Color"));
        connect(panel, &QAbstractButton::clicked, this, &ShareDetailHeaderView::getMoreAttendedUser);

        Label *heading = plainLabel(panel, systemFont(14), skin("Menu_Title_Color"));
        heading->setText(QStringLiteral("TA们也来参加"));
        Views::setFrame(heading, QRectF(12.5, 10, w - 25, 20));
        auto *more = new Button(panel);
        more->setObjectName(QStringLiteral("moreAttendedButton"));
        more->setFont(systemFont(14));
        more->setTitle(QStringLiteral("更多"));
        more->setTitleColor(skin("Tab_Item_Color"));
        more->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
        more->setTintColor(skin("Tab_Item_Color"));
        Views::setFrame(more, QRectF(w - 65, 0, 65, 38));
        Common::setButtonImageRightTitleLeft(more, 5);
        // The small button takes its own clicks and they do not reach the panel beneath, so both
        // are connected to the same slot and one click still gives one request.
        connect(more, &QAbstractButton::clicked, this, &ShareDetailHeaderView::getMoreAttendedUser);
        Views::makeView(panel, QRectF(12.5, 10 + 20 + 7, w - 25, 0.5), skin("Wire_Frame_Color"));

        // A width of 375 gives 363 / 45, rounded down to 8 avatars. The last one starts at 12 + 45
        // * 7 = 327 and ends at 363, within the panel.
        const qsizetype fits = qsizetype((w - 12) / kAvatarStep);
        const qsizetype shown = qMin(_blogVo->aryActivityUser.size(), fits);
        const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_m"));
        for (qsizetype i = 0; i < shown; ++i) {
            auto *avatar = new ImageView(panel);
            avatar->setObjectName(QStringLiteral("attendedAvatar"));
            AvatarLook::apply(avatar);
            // A tap on an avatar goes through to the panel, which opens the full list.
            avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
            Views::setFrame(avatar, QRectF(12 + kAvatarStep * double(i), 37.5 + 9, 36, 36));
            // A null user keeps its place in the row and is loaded with an empty address and the
            // placeholder.
            const auto &user = _blogVo->aryActivityUser.at(i);
            ImageLoader::shared().loadInto(avatar, QUrl(user ? user->strHeadImageURL : QString()),
                                           placeholder);
        }
        useOwnColours(panel);
    }

    // Created without a frame, since its height is known only after the cards have been laid out.
    QWidget *projects = Views::makeView(container, QRectF(), skin("Function_BK_Color"));
    projects->setObjectName(QStringLiteral("projectsPanel"));
    band(projects, QRectF(-0.5, -0.5, w + 1, 10), skin("Page_BK_Color"));
    Label *heading = plainLabel(projects, Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 16),
                                skin("Menu_Title_Color"));
    heading->setText(QStringLiteral("选择场次"));
    Views::setFrame(heading, QRectF(12, 25, w - 24, 22));

    // The heading ends at 25 + 22 = 47, and 10 more leave the first card at 57. bottom starts at
    // the same value in case no card is made.
    double cardTop = 57;
    double bottom = 57;
    const double cardW = w - 24;
    const QFont nameFont = systemFont(14);
    for (qsizetype i = 0; i < _blogVo->aryActivityProject.size(); ++i) {
        const auto &project = _blogVo->aryActivityProject.at(i);
        if (!project)
            continue;
        auto *card = new Button(projects);
        // The tag carries the position in the post's list, counting null entries that get no card.
        // With entry 0 null, entry 1 is the first card at 57 but still has tag base + 1, which
        // tapActivityProject turns back into index 1.
        Views::setTag(card, kProjectTagBase + int(i));
        card->setCornerRadius(5);
        card->setBackgroundColor(skin("Page_BK_Color"));
        card->setBackgroundColor(QColor(246, 246, 246), Button::Highlighted);
        connect(card, &QAbstractButton::clicked, this, [this, card] { tapActivityProject(card); });

        Label *name = plainLabel(card, nameFont, skin("Menu_Title_Color"));
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name->setText(project->strProjectName);
        // Clear of the chevron, and of the signed-up stamp where it shows.
        const bool enrolledMark = project->nSelfSignup == 1;
        // At a width of 375 the card is 351 wide. The name then ends at 241 with the stamp
        // starting at 245, or without the stamp at 321 with the chevron starting at 331.
        const double textW = cardW - (enrolledMark ? 120 : 40);
        // Measures the wrapped name at the width it will have, with a height large enough not to
        // limit it. One line gets at least 20.
        const double nameH =
            qMax(20.0, Common::getStringSize(project->strProjectName, nameFont, QSizeF(textW, 100000),
                                             LineBreakMode::ByWordWrapping)
                           .height());
        Views::setFrame(name, QRectF(10, 12, textW, nameH));
        auto *line = new Label(card);
        line->setObjectName(QStringLiteral("signupLine"));
        line->setFont(systemFont(11));
        line->setTextFormat(Qt::RichText);
        line->setText(signupLine(*project));
        const double lineTop = 12 + nameH + 5;
        Views::setFrame(line, QRectF(10, lineTop, textW, 15));
        // A name of height 20 puts the sign-up line at 37 and makes the card 64 high, just enough
        // for the 59 of the stamp. Longer names push the line down and stretch the card.
        const double cardH = lineTop + 15 + 12;
        Views::setFrame(card, QRectF(12, cardTop, cardW, cardH));
        if (enrolledMark) {
            auto *enrolled = new ImageView(SkinManage::imageNamed(QStringLiteral("activity_enrolled")), card);
            enrolled->setObjectName(QStringLiteral("enrolledMark"));
            Views::setFrame(enrolled, QRectF(cardW - 106, (cardH - 59) / 2, 65, 59));
        }
        auto *accessory = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), card);
        Views::setFrame(accessory, QRectF(cardW - 20, (cardH - 14) / 2, 8, 14));
        // Runs after all parts are added, so that a tap anywhere on the card reaches the card's
        // own button.
        for (QWidget *child : card->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        useOwnColours(card);
        bottom = cardTop + cardH;
        // A first card of 64 ends at 121, so the second starts at 128.5.
        cardTop = bottom + kCardGap;
    }
    // Without any entries the panel ends 10 below the heading area, at 67. With one card of 64 it
    // is 121 + 7.5 + 10 = 138.5 high.
    const double projectsH = _blogVo->aryActivityProject.isEmpty() ? 57 + 10 : bottom + kCardGap + 10;
    Views::setFrame(projects, QRectF(0, participants, w, projectsH));

    Views::setBackgroundColor(container, skin("Function_BK_Color"));
    Views::setFrame(container, QRectF(0, y, w, participants + projectsH));
    for (QWidget *child : container->findChildren<QWidget *>())
        child->show();
    // A widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    container->show();
    return participants + projectsH;
}

// Serves both the panel and its "更多" button and passes on the whole post, from which the receiver
// takes the attendees.
void ShareDetailHeaderView::getMoreAttendedUser()
{
    if (_blogVo)
        emit attendeesRequested(_blogVo);
}

void ShareDetailHeaderView::tapActivityProject(QWidget *card)
{
    if (!card || !_blogVo)
        return;
    // Reverses the tag given in initActivityView. The index is checked against the list as it is
    // now, because the post may have changed since the card was made.
    const qsizetype index = Views::tag(card) - kProjectTagBase;
    if (index < 0 || index >= _blogVo->aryActivityProject.size())
        return;
    emit activityProjectRequested(_blogVo->aryActivityProject.at(index), _blogVo);
}

} // namespace kerav
