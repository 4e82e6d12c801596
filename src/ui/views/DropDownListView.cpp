/*
 * Runs a one-choice menu from its opening to its own deletion. Showing fades the view in, then
 * slides the table down; a tap on a row or on the background tells the delegate and starts the way
 * back, a slide up and then a fade out. These steps share one animation slot, so a new step stops
 * the one still running. The choice is kept in the bSelected flags of the shared MenuVo objects,
 * which the cells read.
 */
#include "ui/views/DropDownListView.h"

#include "core/Globals.h"
#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/views/DropDownListCell.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace kerav {

DropDownListView::DropDownListView(const QRectF &frame, const QList<std::shared_ptr<MenuVo>> &menu,
                                   QWidget *parent)
    : QWidget(parent), aryMenu(menu)
{
    Views::setFrame(this, frame);
    // The pointers are shared, so this marks the caller's own object; the flags of the other
    // entries stay as they came.
    if (!aryMenu.isEmpty())
        aryMenu.first()->bSelected = true;
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);

    const double W = kScreenWidth > 0 ? kScreenWidth : frame.width();
    tableViewMenu = new TableView(TableView::Plain, this);
    tableViewMenu->setSeparatorStyle(TableView::SeparatorNone);
    tableViewMenu->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewMenu->setDataSource(this);
    tableViewMenu->setDelegate(this);
    // Hidden above the top edge until shown.
    Views::setFrame(tableViewMenu, QRectF(0, -tableHeight(), W, tableHeight()));
    tableViewMenu->reloadData();
}

DropDownListView::~DropDownListView()
{
    if (m_animation)
        m_animation->stop();
    // The table is a child and is deleted only in the QWidget destructor, after the data source
    // and delegate parts of this object are gone, so it must let go of them here.
    tableViewMenu->setDataSource(nullptr);
    tableViewMenu->setDelegate(nullptr);
}

double DropDownListView::tableHeight() const
{
    // Three entries make 3 * 44 = 132 points, so the hidden table stands at -132.
    return aryMenu.size() * kRowHeight;
}

double DropDownListView::alpha() const
{
    return m_opacity->opacity();
}

void DropDownListView::setAlpha(double alpha)
{
    m_opacity->setOpacity(alpha);
}

void DropDownListView::setTableTop(double y)
{
    QRectF frame = Views::frame(tableViewMenu);
    frame.moveTop(y);
    Views::setFrame(tableViewMenu, frame);
}

QVariantAnimation *DropDownListView::animate(double from, double to, int ms,
                                             const std::function<void(double)> &step)
{
    // A stop before the end does not emit finished(), so the step chained to it never starts: a
    // dismissal during the fade-in keeps the table from sliding down afterwards.
    if (m_animation)
        m_animation->stop();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [step](const QVariant &v) { step(v.toDouble()); });
    m_animation = animation;
    // Callers connect finished() after this returns, which is in time because the durations are
    // above zero. The animation deletes itself once stopped, and the QPointer then turns null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void DropDownListView::showWithAnimation()
{
    show();
    raise();
    Sheets::opened(this, [this] { cancelChooseAnimated(true); });
    setAlpha(0);
    QPointer<DropDownListView> self(this);
    auto *fade = animate(0, 1, kFadeInMs, [this](double v) { setAlpha(v); });
    connect(fade, &QAbstractAnimation::finished, this, [this] {
        setAlpha(1);
        // Set only after the fade-in, and cleared only once the view has left its parent, so it
        // stays true while the menu is leaving.
        bShow = true;
        animate(-tableHeight(), 0, kSlideMs, [this](double y) { setTableTop(y); });
    });
}

void DropDownListView::dismissWithAnimation(bool animated)
{
    Sheets::closed(this);
    m_dismissing = true;
    if (!animated) {
        if (m_animation)
            m_animation->stop();
        setTableTop(-tableHeight());
        // deleteLater waits for the event loop, so bShow can still be written after this call; a
        // slot on removed() still sees it as true.
        removeFromSuperview();
        bShow = false;
        return;
    }
    // Starts from the table's present top, so a menu dismissed halfway down does not jump.
    auto *slide = animate(Views::frame(tableViewMenu).top(), -tableHeight(), kSlideMs,
                          [this](double y) { setTableTop(y); });
    connect(slide, &QAbstractAnimation::finished, this, [this] {
        auto *fade = animate(1, 0, kFadeOutMs, [this](double v) { setAlpha(v); });
        connect(fade, &QAbstractAnimation::finished, this, [this] {
            removeFromSuperview();
            bShow = false;
        });
    });
}

void DropDownListView::removeFromSuperview()
{
    hide();
    setParent(nullptr);
    emit removed();
    // Gone like a removed view; holders keep a QPointer.
    deleteLater();
}

void DropDownListView::cancelChooseAnimated(bool animated)
{
    // Here the dismissal comes before the delegate's call. Without animation the view has by then
    // left its parent, and the deferred deletion keeps it usable for that call.
    dismissWithAnimation(animated);
    if (m_delegate)
        m_delegate->cancelChooseMenu();
}

int DropDownListView::numberOfRows(TableView *, int)
{
    return int(aryMenu.size());
}

TableViewCell *DropDownListView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<DropDownListCell *>(tableView->dequeueReusableCell(DropDownListCell::kReuseIdentifier));
    if (!cell)
        cell = new DropDownListCell;
    // value() gives a null pointer for a row out of range, which setEntity accepts.
    cell->setEntity(aryMenu.value(indexPath.row));
    return cell;
}

void DropDownListView::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (m_dismissing)
        return;
    const std::shared_ptr<MenuVo> chosen = aryMenu.value(indexPath.row);
    // Clearing every flag first leaves one row chosen at most, and the delegate finds the flags
    // already up to date.
    for (const auto &menu : aryMenu)
        menu->bSelected = false;
    if (chosen)
        chosen->bSelected = true;
    if (m_delegate && chosen)
        m_delegate->completedChooseMenu(chosen);
    dismissWithAnimation(true);
    // The table stays in sight while it slides up, so it is reloaded to show the tick on the new
    // row.
    tableView->reloadData();
}

void DropDownListView::mousePressEvent(QMouseEvent *event)
{
    // Rows take their own touches; what reaches here is the background.
    if (!m_dismissing && !Views::frame(tableViewMenu).contains(event->position()))
        cancelChooseAnimated(true);
    // Accepted in each case, so that a press while the menu is leaving does not reach the parent
    // widgets.
    event->accept();
}

} // namespace kerav
