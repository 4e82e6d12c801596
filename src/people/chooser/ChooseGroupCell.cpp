/*
 * Draws one work group as a table cell: type icon and name at the top, a grid of member names, a
 * check mark, and a foot with member count, creator and a button that folds the grid out or in.
 * The constructor makes the lasting views; initWithGroupVo fills and places them for each group it
 * is given. The height functions and the layout share one calculation, so the two agree. Whether a
 * group is unfolded is kept in its GroupVo, not in the cell, so it survives reuse of the cell.
 */
#include "people/chooser/ChooseGroupCell.h"

#include "core/Globals.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"

#include <QPushButton>

#include <algorithm>

namespace kerav {

namespace {

constexpr int kCollapsedMembers = 8;
constexpr int kPerLine = 4;
constexpr double kLineHeight = 16.5;
constexpr double kFootHeight = 31;

QLabel *makeLabel(QWidget *parent, int pixelSize, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The number of grid slots in use: a group of 20 gives 8 while folded and 20 unfolded, and a group
// without a member list gives 0.
qsizetype shownMembers(const GroupVo &group)
{
    const qsizetype count = group.aryMemberVo ? group.aryMemberVo->size() : 0;
    return group.bIsExpanded ? count : std::min<qsizetype>(count, kCollapsedMembers);
}

} // namespace

ChooseGroupCell::ChooseGroupCell(QWidget *parent)
    : TableViewCell(Subtitle, QString::fromLatin1(kReuseIdentifier), parent)
{
    const QColor background = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(background);
    Views::setBackgroundColor(contentView(), background);
    setSelectedBackgroundColor(background);
    // Sibling widgets made later lie above earlier ones, so the background picture comes first.
    imgViewBK = new ImageView(contentView());
    imgViewBK->setContentMode(ImageView::ScaleToFill);
    imgViewBK->setImage(SkinManage::imageNamed(QStringLiteral("group_cell_bk")));
    // The band under the name: the deeper accent by day, on which the white
    // name reads; the bar's colour at night.
    viewNameBand =
        Views::makeView(contentView(), QRectF(),
                        SkinManage::dayColorOr(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")),
                                               QStringLiteral("Theme_Color")));
    imgViewChkBtn =
        new ImageView(SkinManage::imageNamed(QStringLiteral("unselect_user_group")), contentView());
    imgViewGroupType = new ImageView(contentView());
    lblGroupName = makeLabel(contentView(), 14, SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color")),
                             Qt::AlignLeft);
    const QColor foot = SkinManage::colorNamed(QStringLiteral("myjob_Button_title_color"));
    lblMemberNum = makeLabel(contentView(), 13, foot, Qt::AlignHCenter);
    lblCreatorName = makeLabel(contentView(), 13, foot, Qt::AlignHCenter);
    lblGroupDetail = makeLabel(contentView(), 13, foot, Qt::AlignHCenter);
    const QColor wire = SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
    viewVertical1 = Views::makeView(contentView(), QRectF(), wire);
    viewVertical2 = Views::makeView(contentView(), QRectF(), wire);
    // The button has no look of its own; it lies over lblGroupDetail and only takes the clicks.
    btnDetail = new QPushButton(contentView());
    btnDetail->setFlat(true);
    btnDetail->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %1; border-radius: 3px;")
                                 .arg(FixedColors::css(FixedColors::kClear)));
    connect(btnDetail, &QPushButton::clicked, this, &ChooseGroupCell::viewMemberDetail);
}

// Rounds the names up to whole lines of four, then adds 45 above them and 13 below. Five names
// make (5 + 3) / 4 = 2 lines, so 33 + 58 = 91, and 122 with the foot. Twenty unfolded names take 5
// lines: 82.5 + 58 = 140.5.
double ChooseGroupCell::bodyHeight(const GroupVo &group)
{
    const auto lines = double((shownMembers(group) + kPerLine - 1) / kPerLine);
    return kLineHeight * lines + 45 + 13;
}

double ChooseGroupCell::calculateCellHeight(const GroupVo &group)
{
    return bodyHeight(group) + kFootHeight;
}

void ChooseGroupCell::initWithGroupVo(const std::shared_ptr<GroupVo> &group)
{
    m_groupVo = group;
    // Without a group the views stay as they are, and viewMemberDetail ignores clicks.
    if (!group)
        return;
    const double W = kScreenWidth;
    updateCheckImage(group->bChecked);
    static const char *const types[] = {"group_type_create", "group_type_join", "group_type_other"};
    if (group->nGroupType >= 1 && group->nGroupType <= 3)
        imgViewGroupType->setImage(SkinManage::imageNamed(QString::fromLatin1(types[group->nGroupType - 1])));
    Views::setFrame(imgViewGroupType, QRectF(19, 15, 7, 7));
    Views::setFrame(lblGroupName, QRectF(38, 4, W - 50, 26.5));
    lblGroupName->setText(group->strGroupName);

    // A fresh container, so a reused row keeps no name of its last group.
    delete viewNameContainer;
    // The labels were deleted with their container, so the old pointers must go too.
    m_names.clear();
    viewNameContainer = new QWidget(contentView());
    viewNameContainer->setAttribute(Qt::WA_TranslucentBackground);
    const qsizetype shown = shownMembers(*group);
    for (qsizetype i = 0; i < shown; ++i) {
        auto *name = makeLabel(viewNameContainer, 13,
                               SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")), Qt::AlignLeft);
        Views::setFrame(name, QRectF(65.0 * double(i % kPerLine) + 37,
                                     kLineHeight * double(i / kPerLine) + 45, 53, kLineHeight));
        // While folded, the eighth slot shows dots in place of a name, so a group of 20 shows
        // seven names.
        const bool more = !group->bIsExpanded && i == kCollapsedMembers - 1;
        const auto &member = group->aryMemberVo->at(i);
        name->setText(more ? QStringLiteral("...") : (member ? member->strUserName : QString()));
        m_names.append(name);
    }

    // The foot starts at w, and u is the width of each of its three columns. On a screen 320 wide,
    // u is 100 and the columns begin at 8.5, 108.5 and 208.5.
    const double w = bodyHeight(*group);
    const double u = (W - 20) / 3;
    Views::setFrame(lblMemberNum, QRectF(8.5, w - 0.5, u, 26));
    lblMemberNum->setText(QStringLiteral("%1 人").arg(group->strMemberNum));
    Views::setFrame(viewVertical1, QRectF(8.5 + u, w - 0.5, 0.5, 26));
    Views::setFrame(lblCreatorName, QRectF(u + 8.5, w - 0.5, u, 26));
    // Named as what it is: the middle of the foot is the group's creator.
    lblCreatorName->setText(
        group->strCreatorName.isEmpty() ? QString() : QStringLiteral("创建人 ") + group->strCreatorName);
    Views::setFrame(viewVertical2, QRectF(2 * u + 8.5, w - 0.5, 0.5, 26));
    Views::setFrame(lblGroupDetail, QRectF(2 * u + 8.5, w - 0.5, u, 26));
    lblGroupDetail->setText(group->bIsExpanded ? QStringLiteral("详情 ▲") : QStringLiteral("详情 ▼"));
    Views::setFrame(btnDetail, Views::frame(lblGroupDetail));
    btnDetail->raise();
    Views::setFrame(imgViewBK, QRectF(0, 0, W, w + kFootHeight));
    Views::setFrame(viewNameBand, QRectF(0, 0, W, 30.5));
    Views::setFrame(viewNameContainer, QRectF(0, 0, W, w + kFootHeight));
    viewNameContainer->show();
    // The new container covers the whole cell and is stacked above the older views, so the button
    // has to come back on top to get its clicks.
    btnDetail->raise();
    // A box a finger finds: 20 points, centred where the 10-point box was.
    Views::setFrame(imgViewChkBtn, QRectF(10, (w + kFootHeight - 20) / 2, 20, 20));
}

void ChooseGroupCell::updateCheckImage(bool checked)
{
    imgViewChkBtn->setImage(SkinManage::imageNamed(checked ? QStringLiteral("select_user_group")
                                                           : QStringLiteral("unselect_user_group")));
}

// The flag changes the row's height, so the nearest enclosing table is reloaded instead of this
// cell being laid out alone. Nothing of the cell is touched after reloadData, since reloading may
// rebind or replace it.
void ChooseGroupCell::viewMemberDetail()
{
    if (!m_groupVo)
        return;
    m_groupVo->bIsExpanded = !m_groupVo->bIsExpanded;
    for (QWidget *view = parentWidget(); view; view = view->parentWidget()) {
        if (auto *table = qobject_cast<TableView *>(view)) {
            table->reloadData();
            return;
        }
    }
}

// Gives the texts as drawn, so a folded group of eight or more members ends with "...".
QStringList ChooseGroupCell::memberNames() const
{
    QStringList names;
    for (const QLabel *label : m_names)
        names.append(label->text());
    return names;
}

} // namespace kerav
