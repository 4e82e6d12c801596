/*
 * Shows the activity home as a table of two sections: the latest activities one to a row, then a
 * single row of posters from past ones. The screen is the table's data source and delegate and
 * answers from ActivityHomeModel, so a finished load needs only reloadData to show. List rows and
 * posters both lead to openActivity, while the button in the second header opens the full list.
 */
#include "activity/list/ActivityHomeViewController.h"

#include "activity/list/ActivityCells.h"
#include "activity/list/ActivityHomeModel.h"
#include "activity/list/ActivityOpen.h"
#include "analytics/VirIvovurere.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"

#include <QLabel>

namespace kerav {

namespace {

const QString kPage = QStringLiteral("activityPage");

} // namespace

ActivityHomeViewController::ActivityHomeViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new ActivityHomeModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &ActivityHomeModel::loaded, this, [this] {
        // The model listens for refresh notices from its construction on, so it can finish a load
        // before viewDidLoad has made the table.
        if (m_table)
            m_table->reloadData();
    });
}

ActivityHomeViewController::~ActivityHomeViewController()
{
    // The table is a child widget and is deleted by the QWidget destructor, after this class's
    // part is gone. Unhooking it here keeps it from calling back into a half-destroyed screen.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void ActivityHomeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("活动"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("ActivityHomeTable"));
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorColor(skin("Wire_Frame_Color"));
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setGeometry(rect());
    // Before the first answer this shows both headers, no list rows and a history row with its
    // slots hidden.
    m_table->reloadData();
    m_model->load();
}

void ActivityHomeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Paired with endLogPageView in viewWillDisappear; both have to pass the same page name.
    VirIvovurere::beginLogPageView(kPage);
}

void ActivityHomeViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    VirIvovurere::endLogPageView(kPage);
}

void ActivityHomeViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_table)
        m_table->setGeometry(rect());
}

void ActivityHomeViewController::openActivity(const std::shared_ptr<BlogVo> &activity)
{
    ActivityOpen::detail(this, activity);
}

void ActivityHomeViewController::getMoreActivity()
{
    // Without a screen from the route the button does nothing.
    if (ViewController *list = Routes::activityList(0))
        navigationController()->pushViewController(list, true);
}

int ActivityHomeViewController::numberOfSections(TableView *)
{
    return 2;
}

int ActivityHomeViewController::numberOfRows(TableView *, int section)
{
    // The history row is there even with no past activities; its slots are then hidden.
    return section == 0 ? int(m_model->latest().size()) : 1;
}

TableViewCell *ActivityHomeViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        // The cast relies on the identifier: each cell class passes its own to the base, so a cell
        // queued under it is of that class.
        auto *cell = static_cast<ActivityListCell *>(
            tableView->dequeueReusableCell(ActivityListCell::kReuseIdentifier));
        if (!cell)
            cell = new ActivityListCell;
        // value gives a null pointer for a row out of range instead of asserting, and setEntity
        // ignores null.
        cell->setEntity(m_model->latest().value(indexPath.row));
        return cell;
    }
    auto *cell = static_cast<ActivityHistoryCell *>(
        tableView->dequeueReusableCell(ActivityHistoryCell::kReuseIdentifier));
    if (!cell) {
        cell = new ActivityHistoryCell;
        // Connected only when the cell is made. A reused cell keeps its connection, and a second
        // one would open the activity twice for one tap.
        connect(cell, &ActivityHistoryCell::activityTapped, this, &ActivityHomeViewController::openActivity);
    }
    cell->setSelectionStyle(TableViewCell::SelectionNone);
    cell->setEntity(m_model->reviews());
    return cell;
}

double ActivityHomeViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? ActivityListCell::kHeight : ActivityHistoryCell::kHeight;
}

void ActivityHomeViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // The row is deselected at once, so it is not still marked when the user comes back.
    tableView->deselectRow(indexPath, true);
    // The history row is not handled here: its posters report their own taps through
    // activityTapped.
    if (indexPath.section == 0)
        openActivity(m_model->latest().value(indexPath.row));
}

QWidget *ActivityHomeViewController::viewForHeader(TableView *, int section)
{
    const double w = width();
    // The second header is 10 higher to make room for the strip, and its title and button move
    // down by the same amount. The total of 44 or 54 has to agree with heightForHeader.
    const double y = section == 0 ? 0 : 10;
    auto *header = Views::makeView(nullptr, QRectF(0, 0, w, 44 + y), skin("Function_BK_Color"));
    if (section == 1) {
        // The strip reaches half a pixel past the header at the left, right and top, so those
        // border lines fall outside. Its lower edge, at -0.5 + 10 = 9.5, stays in view above the
        // title.
        auto *strip = Views::makeView(header, QRectF(-0.5, -0.5, w + 1, 10), skin("Page_BK_Color"));
        strip->setObjectName(QStringLiteral("SectionStrip"));
        // The name selector keeps the border off child widgets, and HexArgb carries the colours'
        // alpha into the style sheet.
        strip->setStyleSheet(QStringLiteral("#SectionStrip { background: %1; border: 0.5px solid %2; }")
                                 .arg(skin("Page_BK_Color").name(QColor::HexArgb),
                                      skin("Wire_Frame_Color").name(QColor::HexArgb)));
    }
    auto *title = new QLabel(section == 0 ? QStringLiteral("最新活动") : QStringLiteral("活动回顾"), header);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(16);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    title->setPalette(palette);
    Views::setFrame(title, QRectF(12, y, w - 24, 44));
    if (section == 1) {
        // The title's frame runs to w - 12 and so lies under the button, which starts at w - 65.
        // Made later, the button is on top and gets the click.
        auto *more = new Button(Button::System, header);
        more->setObjectName(QStringLiteral("ActivityMoreButton"));
        more->setTitle(QStringLiteral("更多"));
        QFont small = more->font();
        small.setPixelSize(14);
        more->setFont(small);
        more->setTintColor(skin("Tab_Item_Color"));
        more->setTitleColor(skin("Tab_Item_Color"));
        more->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
        Common::setButtonImageRightTitleLeft(more, 5);
        Views::setFrame(more, QRectF(w - 65, y, 65, 44));
        // A new header is built on each call, so connecting here gives each button one connection.
        connect(more, &Button::clicked, this, &ActivityHomeViewController::getMoreActivity);
    }
    return header;
}

double ActivityHomeViewController::heightForHeader(TableView *, int section)
{
    return section == 0 ? 44 : 54;
}

} // namespace kerav
