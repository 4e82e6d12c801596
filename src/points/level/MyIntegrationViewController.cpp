/*
 * Shows the account's level, a bar towards the next one and a table of the ladder. viewDidLoad
 * makes the rows once, builds the header from the total last kept on the account and then asks
 * m_total for a fresh one; totalChanged leads to showTotal, which builds a whole new header.
 * buildHeader creates and fills the views, layoutHeader places them by the current width, and
 * resizeEvent runs layoutHeader again. The view pointers are members shared by these methods and
 * refer to the latest header.
 */
#include "points/level/MyIntegrationViewController.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/level/PointsLevel.h"
#include "points/level/PointsLevelCells.h"
#include "points/level/PointsTotalModel.h"

#include <QProgressBar>

namespace kerav {

namespace {

// Holds the level block (0 to 130), the explanation (136 to 192) and the 32 high caption strip at
// the bottom (200 to 232).
constexpr double kHeaderHeight = 232;

} // namespace

MyIntegrationViewController::MyIntegrationViewController(QWidget *parent) : CommonViewController(parent)
{}

MyIntegrationViewController::~MyIntegrationViewController()
{
    if (tableViewIntegral)
        tableViewIntegral->setDataSource(nullptr);
}

void MyIntegrationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The ladder does not depend on the user's points, so showTotal leaves these rows alone.
    aryLevel = PointsLevel::ladderRows();
    setTitle(QStringLiteral("积分详情"));
    tableViewIntegral = new TableView(TableView::Plain, this);
    tableViewIntegral->setObjectName(QStringLiteral("tableViewIntegral"));
    tableViewIntegral->setBackgroundColor(skin("Page_BK_Color"));
    tableViewIntegral->setSeparatorStyle(TableView::SeparatorNone);
    tableViewIntegral->setDataSource(this);
    tableViewIntegral->setDelegate(this);
    tableViewIntegral->setAllowsSelection(false);
    // Needs the table to exist, since buildHeader ends by handing the header to it.
    buildHeader(PointsLevel(PointsTotalModel::total()));
    tableViewIntegral->setGeometry(rect());
    tableViewIntegral->reloadData();
    m_total = new PointsTotalModel(this);
    connect(m_total, &PointsTotalModel::totalChanged, this, &MyIntegrationViewController::showTotal);
    // Asked for after the header is in place and the signal connected, so an answer finds both
    // ready.
    m_total->refresh();
}

void MyIntegrationViewController::showTotal()
{
    // The table deletes the header it replaces.
    buildHeader(PointsLevel(PointsTotalModel::total()));
}

void MyIntegrationViewController::buildHeader(const PointsLevel &level)
{
    // Made without a parent because the table takes it over at the end of this method. From here
    // on the member pointers are overwritten one by one with the views of the new header.
    headerView = Views::makeView(nullptr, QRectF(0, 0, width(), kHeaderHeight), skin("IntegrationCell_BK"));
    sep2View = Views::makeView(headerView, QRectF(), skin("IntegrationCurrent_BK"));
    footerSepView = Views::makeView(headerView, QRectF(), skin("IntegrationFooter_BK"));
    const QColor title = skin("Integration_Title_Color");
    const QColor other = skin("IntegrationTitleOther_color");
    vipLabel = PointsViews::label(sep2View, 15, true, title);
    vipLabel->setText(QStringLiteral("我的等级"));
    imgViewLastLevel = new ImageView(sep2View);
    imgViewLastLevel->setContentMode(ImageView::ScaleAspectFit);
    imgViewLastLevel->setImage(ImageRegistry::image(level.current().strLevelImage));
    lblLastLevel = PointsViews::label(sep2View, 13, false, other, Qt::AlignCenter);
    lblLastLevel->setObjectName(QStringLiteral("lblLastLevel"));
    lblLastLevel->setText(level.current().strLevelName);
    imgViewNextLevel = new ImageView(sep2View);
    imgViewNextLevel->setObjectName(QStringLiteral("imgViewNextLevel"));
    imgViewNextLevel->setContentMode(ImageView::ScaleAspectFit);
    lblNextLevel = PointsViews::label(sep2View, 13, false, other, Qt::AlignCenter);
    lblNextLevel->setObjectName(QStringLiteral("lblNextLevel"));
    progressIntegral = new QProgressBar(sep2View);
    progressIntegral->setObjectName(QStringLiteral("progressIntegral"));
    progressIntegral->setTextVisible(false);
    // QProgressBar counts in whole numbers, so the progress is shown in thousandths: 0.2567
    // becomes 256, the rest being cut off.
    progressIntegral->setRange(0, 1000);
    progressIntegral->setStyleSheet(
        QStringLiteral("QProgressBar{border:none;border-radius:2px;background:%1;}"
                       "QProgressBar::chunk{border-radius:2px;background:%2;}")
            .arg(skin("Points_Track_Color").name(), SkinManage::accentColor().name()));
    lblCurrentIntegral = PointsViews::label(sep2View, 15, true, title, Qt::AlignCenter);
    lblCurrentIntegral->setObjectName(QStringLiteral("lblCurrentIntegral"));
    lblCurrentIntegral->setTextFormat(Qt::RichText);
    const QString points = level.pointsText();
    // The split falls before the two characters of the unit: "120 积分" has 6 characters, so it lies
    // at 4, after the number and the space.
    lblCurrentIntegral->setText(PointsViews::twoColours(points, int(points.size()) - 2,
                                                        PointsText::themeRed(), skin("Points_Unit_Color")));
    // Kept in a member because layoutHeader needs it on later resizes, when level no longer
    // exists.
    m_topLevel = level.isTop();
    // next points into level, which the callers pass as a temporary, so it must not be kept beyond
    // this call.
    if (const IntegralInfoVo *next = level.next()) {
        imgViewNextLevel->setImage(ImageRegistry::image(next->strLevelImage));
        lblNextLevel->setText(next->strLevelName);
        progressIntegral->setValue(int(level.progress() * 1000));
    } else {
        // On the top level there is nothing to advance to. The views are hidden rather than left
        // out, so layoutHeader can place them without null checks.
        imgViewNextLevel->hide();
        lblNextLevel->hide();
        progressIntegral->hide();
        lblCurrentIntegral->hide();
    }
    rangeLabel = PointsViews::label(footerSepView, 13, false, other);
    rangeLabel->setText(QStringLiteral("等级"));
    rangeMemLabel = PointsViews::label(footerSepView, 13, false, other, Qt::AlignRight | Qt::AlignVCenter);
    rangeMemLabel->setText(QStringLiteral("所需积分"));
    alerLabel = PointsViews::label(headerView, 13, true, title);
    alerLabel->setText(QStringLiteral("等级说明"));
    alertTextLabel = PointsViews::label(headerView, 12, false, other);
    alertTextLabel->setWordWrap(true);
    alertTextLabel->setText(QStringLiteral("积分越多等级越高，等级图标显示在您的名字旁边。"));
    // The inner views were made with empty frames and get their places here, before the table
    // receives the header.
    layoutHeader();
    tableViewIntegral->setTableHeaderView(headerView);
}

void MyIntegrationViewController::layoutHeader()
{
    // resizeEvent checks just the table, which exists slightly earlier than the header.
    if (!headerView)
        return;
    const double w = width();
    headerView->resize(int(w), int(kHeaderHeight));
    Views::setFrame(sep2View, QRectF(0, 0, w, 130));
    Views::setFrame(vipLabel, QRectF(15, 10, w - 30, 20));
    // The top level has no next level: its icon moves to the middle.
    const double lastX = m_topLevel ? (w - 50) / 2 : 30;
    // The label is 80 wide and the icon 50, so it starts 15 further left to share the icon's
    // centre. On the top level at a width of 375, lastX is 162.5 and both are centred on 187.5.
    Views::setFrame(imgViewLastLevel, QRectF(lastX, 40, 50, 40));
    Views::setFrame(lblLastLevel, QRectF(lastX - 15, 82, 80, 18));
    // Mirrors the left side: icon and label are both centred on w - 55.
    Views::setFrame(imgViewNextLevel, QRectF(w - 80, 40, 50, 40));
    Views::setFrame(lblNextLevel, QRectF(w - 95, 82, 80, 18));
    // Runs between the icons with a gap of 10 at both ends, as the left one ends at 80 and the
    // right one starts at w - 80. Its middle, 60, is also the icons' middle.
    Views::setFrame(progressIntegral, QRectF(90, 58, w - 180, 4));
    Views::setFrame(lblCurrentIntegral, QRectF(90, 66, w - 180, 20));
    Views::setFrame(alerLabel, QRectF(15, 136, w - 30, 18));
    Views::setFrame(alertTextLabel, QRectF(15, 156, w - 30, 36));
    Views::setFrame(footerSepView, QRectF(0, kHeaderHeight - 32, w, 32));
    // These two captions use the same x and width as the name and value in MyIntegrationCell, so
    // they stand above their columns. Change both places together.
    Views::setFrame(rangeLabel, QRectF(52, 0, 120, 32));
    Views::setFrame(rangeMemLabel, QRectF(w - 140, 0, 120, 32));
}

void MyIntegrationViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewIntegral) {
        layoutHeader();
        tableViewIntegral->setGeometry(rect());
    }
}

int MyIntegrationViewController::numberOfRows(TableView *, int)
{
    return int(aryLevel.size());
}

TableViewCell *MyIntegrationViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MyIntegrationCell *>(tableView->dequeueReusableCell(MyIntegrationCell::kReuseIdentifier));
    if (!cell)
        cell = new MyIntegrationCell;
    // value() gives a null pointer for a row out of range, which the cell shows as blank. The row
    // number is passed on for the alternating background.
    cell->setEntity(aryLevel.value(indexPath.row), indexPath.row);
    return cell;
}

double MyIntegrationViewController::heightForRow(TableView *, const IndexPath &)
{
    return 30;
}

} // namespace kerav
