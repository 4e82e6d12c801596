/*
 * Builds three kinds of activity row and lays them out by hand. A constructor makes the views
 * once; setEntity fills them and calls layoutSubviews, which works out the frames from the cell's
 * current size. Because rows are reused, the list and order cells cancel their poster load and
 * clear their texts in prepareForReuse, while the history cell settles each slot in setEntity. The
 * first two leave taps to the table; the history cell catches them on its posters.
 */
#include "activity/list/ActivityCells.h"

#include "activity/ActivityText.h"
#include "activity/ActivityViews.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/CardView.h"

#include <QEvent>
#include <QMouseEvent>

namespace kerav {

const QString ActivityListCell::kReuseIdentifier = QStringLiteral("ActivityListCell");
const QString ActivityOrderCell::kReuseIdentifier = QStringLiteral("ActivityOrderCell");
const QString ActivityHistoryCell::kReuseIdentifier = QStringLiteral("ActivityHistoryCell");

namespace {

ImageView *poster(QWidget *parent)
{
    auto *view = new ImageView(parent);
    // The picture keeps its proportions and covers the whole frame, so one of another shape shows
    // only in part.
    view->setContentMode(ImageView::ScaleAspectFill);
    return view;
}

void loadPoster(ImageView *view, const QString &url)
{
    ImageLoader::shared().loadInto(view, QUrl(url), SkinManage::imageNamed(QStringLiteral("default_image")));
}

} // namespace

ActivityListCell::ActivityListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    imgViewPoster = poster(content);
    lblTitle = ActivityViews::label<Label>(content, 16, true, skin("Menu_Title_Color"));
    lblEnrollNum = ActivityViews::label<Label>(content, 14, true,
                                               SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")));
    lblEnrollNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDateTime = ActivityViews::label<Label>(content, 13, false, skin("meeting_place_color"));
    lblAdress = ActivityViews::label<Label>(content, 13, false, skin("meeting_place_color"));
    viewSep = Views::makeView(content, QRectF(), skin("Wire_Frame_Color"));
    // Mouse events fall through to the cell, so a press on a label or the poster still reaches the
    // row. The loop has to follow the creation of the views, as it reaches only those that exist
    // by then.
    for (QWidget *view : content->findChildren<QWidget *>())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(content, skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
}

void ActivityListCell::setEntity(const std::shared_ptr<BlogVo> &entity)
{
    // A null entity changes nothing, so a cell just made or just cleared for reuse stays blank.
    if (!entity)
        return;
    loadPoster(imgViewPoster, entity->strPictureUrl);
    lblTitle->setText(entity->strTitle);
    lblEnrollNum->setText(QStringLiteral("%1 人报名").arg(entity->nActivitySignupNum));
    lblDateTime->setText(
        ActivityText::dateTime(entity->strActivityStartDateTime, QStringLiteral("yyyy年MM月dd日 a hh:mm")));
    lblAdress->setText(entity->strActivityAddress);
    // The date's width depends on its text, so new texts need a new layout even when the cell's
    // size is the same.
    layoutSubviews();
}

void ActivityListCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // A poster still loading for the old row could otherwise arrive late and show in the new one.
    ImageLoader::shared().cancel(imgViewPoster);
    for (Label *lbl : {lblTitle, lblEnrollNum, lblDateTime, lblAdress})
        lbl->clear();
}

void ActivityListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    Views::setFrame(imgViewPoster, QRectF(12, 12, w - 24, 84));
    Views::setFrame(lblTitle, QRectF(12, 100, w - 110, 22));
    Views::setFrame(lblEnrollNum, QRectF(w - 100, 100, 88, 22));
    // The date keeps its whole text; the place takes the rest, cut with "…".
    const double dateWidth =
        qMin(w - 24 - 60, double(lblDateTime->fontMetrics().horizontalAdvance(lblDateTime->text()) + 2));
    // In a cell 375 wide the date may take up to 375 - 24 - 60 = 291. A text 150 wide gets 152,
    // and the place starts at 172 with 375 - 24 - 152 - 8 = 191. At the limit of 291 the place
    // still has 52.
    Views::setFrame(lblDateTime, QRectF(12, 124, dateWidth, 18));
    Views::setFrame(lblAdress, QRectF(12 + dateWidth + 8, 124, w - 24 - dateWidth - 8, 18));
    lblAdress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Views::setFrame(viewSep, QRectF(0, height() - 0.5, w, 0.5));
}

ActivityOrderCell::ActivityOrderCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    auto *card = new CardView(content);
    card->setFill(skin("other_other_color"));
    viewContainer = card;
    viewContainer->setObjectName(QStringLiteral("OrderContainer"));
    imgViewPoster = poster(viewContainer);
    lblTitle = ActivityViews::label<Label>(viewContainer, 14, true, skin("metting_Tite_color"));
    lblTitle->setWordWrap(true);
    // A title of one line starts level with the poster's top instead of floating in the middle of
    // its 56-high frame.
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEnrollInfo = ActivityViews::label<Label>(viewContainer, 13, false, skin("Tab_Item_Color"));
    lblResult = ActivityViews::label<Label>(viewContainer, 13, true,
                                            SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")));
    lblResult->setText(QStringLiteral("报名成功"));
    lblResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // findChildren also goes into the container, so the poster and labels inside it let the mouse
    // through as well.
    for (QWidget *view : content->findChildren<QWidget *>())
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(skin("Page_BK_Color"));
    Views::setBackgroundColor(content, skin("Page_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
}

void ActivityOrderCell::setEntity(const std::shared_ptr<BlogVo> &entity)
{
    if (!entity)
        return;
    loadPoster(imgViewPoster, entity->strPictureUrl);
    lblTitle->setText(entity->strTitle);
    lblEnrollInfo->setText(QStringLiteral("场次：%1场").arg(entity->nProjectJoinNum));
    layoutSubviews();
}

void ActivityOrderCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    ImageLoader::shared().cancel(imgViewPoster);
    // lblResult is left out: its text is set once in the constructor, and setEntity would not
    // bring it back.
    lblTitle->clear();
    lblEnrollInfo->clear();
}

void ActivityOrderCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    // The other frames are relative to this container. At the row height of 127 it is 117 high,
    // which leaves the 97-high poster a margin of 10 above and below.
    Views::setFrame(viewContainer, QRectF(12, 10, w - 24, height() - 10));
    const double cw = w - 24;
    Views::setFrame(imgViewPoster, QRectF(10, 10, 130, 97));
    Views::setFrame(lblTitle, QRectF(150, 10, cw - 160, 56));
    Views::setFrame(lblEnrollInfo, QRectF(150, 85, cw - 160, 20));
    Views::setFrame(lblResult, QRectF(cw - 110, 85, 100, 20));
}

ActivityHistoryCell::ActivityHistoryCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    for (Slot &slot : m_slots) {
        slot.view = Views::makeView(content, QRectF(), skin("Function_BK_Color"));
        slot.poster = poster(slot.view);
        // The cell watches the poster for taps. The title lets the mouse through to the slot's
        // view, which is not watched, so a tap on the title opens nothing.
        slot.poster->installEventFilter(this);
        slot.title = ActivityViews::label<Label>(slot.view, 13, false, skin("Menu_Title_Color"));
        slot.title->setAlignment(Qt::AlignCenter);
        slot.title->setAttribute(Qt::WA_TransparentForMouseEvents);
        slot.view->hide();
    }
    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(content, skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
}

void ActivityHistoryCell::setEntity(const QList<std::shared_ptr<BlogVo>> &entity)
{
    // The whole list is kept, so a slot's index is also the index of its activity when a poster is
    // tapped.
    m_activities = entity;
    for (int k = 0; k < 3; ++k) {
        Slot &slot = m_slots[k];
        // The size is tested first, so at(k) stays in range. With two activities slots 0 and 1
        // show and slot 2 hides; a null entry hides its own slot and leaves a gap there.
        const bool shown = k < entity.size() && entity.at(k);
        slot.view->setVisible(shown);
        if (!shown) {
            // This cell has no prepareForReuse of its own, so the load of a slot that goes out of
            // use is stopped here.
            ImageLoader::shared().cancel(slot.poster);
            continue;
        }
        loadPoster(slot.poster, entity.at(k)->strPictureUrl);
        slot.title->setText(entity.at(k)->strTitle);
    }
    layoutSubviews();
}

void ActivityHistoryCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double gap = 8;
    // Three slots share the width with four gaps: at 375 each is (375 - 32) / 3, about 114.3, and
    // they start near 8, 130.3 and 252.7. The last ends at 367, one gap from the edge.
    const double w = (width() - 4 * gap) / 3;
    for (int k = 0; k < 3; ++k) {
        Views::setFrame(m_slots[k].view, QRectF(gap + k * (w + gap), 10, w, height() - 20));
        // At the row height of 200 the slot is 180 high: the poster takes 150 and the title runs
        // from 152 to 176.
        Views::setFrame(m_slots[k].poster, QRectF(0, 0, w, height() - 50));
        Views::setFrame(m_slots[k].title, QRectF(2, height() - 48, w - 4, 24));
    }
}

bool ActivityHistoryCell::eventFilter(QObject *watched, QEvent *event)
{
    // The tap counts on release. Returning true ends the event here, so the poster does not handle
    // it too; whatever matches no slot goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < 3; ++k) {
            if (watched == m_slots[k].poster && k < m_activities.size()) {
                emit activityTapped(m_activities.at(k));
                return true;
            }
        }
    }
    return TableViewCell::eventFilter(watched, event);
}

} // namespace kerav
