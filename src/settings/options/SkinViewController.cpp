/*
 * Shows one row for each of the two skins and changes the app's skin on saving. viewDidLoad builds
 * the rows and finds the one in use, didSelectRow only moves the mark held in m_nCurrSkin, and
 * saveSkinType applies the choice, announces it through kRefreshSkin and leaves. Until then a tap
 * has no effect beyond this screen. m_nCurrSkin is a row index; the skin's number is the strKey of
 * that row.
 */
#include "settings/options/SkinViewController.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/KeyValueVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"

#include <QLabel>

namespace kerav {

namespace {

// The dequeue and the new cells must use the same string, or no cell would be found for reuse.
const QString kCell = QStringLiteral("SkinCell");
// cellForRow finds a cell's label and mark again by these tags.
constexpr int kNameTag = 1;
constexpr int kMarkTag = 2;

std::shared_ptr<KeyValueVo> skinRow(const QString &key, const QString &name)
{
    auto row = std::make_shared<KeyValueVo>();
    row->strKey = key;
    row->strValue = name;
    return row;
}

} // namespace

SkinViewController::SkinViewController(QWidget *parent) : QNavigationViewController(parent)
{}

SkinViewController::~SkinViewController()
{
    // The child table outlives this part of the object and must not call back into it.
    if (tableViewSkin) {
        tableViewSkin->setDataSource(nullptr);
        tableViewSkin->setDelegate(nullptr);
    }
}

void SkinViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    // The page's own colours by day; at night the skin's, never a pale page.
    Views::setBackgroundColor(this,
                              SkinManage::dayColorOr(QColor(239, 239, 244), QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(QStringLiteral("选择皮肤"));
    setBackBarButton();
    // A bar button in the bar's place and colours.
    setRightBarButton(Utils::buttonWithTitle(
        Common::localStr(QStringLiteral("Common_Save"), QStringLiteral("保存")),
        Utils::getNavRightBtnFrame(QSizeF(106, 76)), this, [this] { saveSkinType(); }));
    // The day and the night skin; the app has no others.
    arySkin = {skinRow(QStringLiteral("0"), QStringLiteral("激情")),
               skinRow(QStringLiteral("1"), QStringLiteral("清新"))};
    // Row 0 stays marked if no key equals the current skin.
    m_nCurrSkin = 0;
    for (int i = 0; i < arySkin.size(); ++i) {
        if (arySkin.at(i)->strKey.toInt() == SkinManage::getCurrentSkin()) {
            m_nCurrSkin = i;
            break;
        }
    }
    tableViewSkin = new TableView(TableView::Grouped, this);
    tableViewSkin->setObjectName(QStringLiteral("tableViewSkin"));
    // The page's own colour under the rows: the black veil the list once had
    // dimmed a backdrop picture this screen does not have, and left a grey
    // page with two rows floating on it.
    tableViewSkin->setBackgroundColor(FixedColors::kClear);
    tableViewSkin->setSeparatorStyle(TableView::SeparatorNone);
    tableViewSkin->setRowHeight(44);
    tableViewSkin->setDataSource(this);
    tableViewSkin->setDelegate(this);
    Views::setFrame(tableViewSkin, QRectF(0, NAV_BAR_HEIGHT, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT));
    tableViewSkin->reloadData();
}

int SkinViewController::numberOfRows(TableView *, int)
{
    return int(arySkin.size());
}

TableViewCell *SkinViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Fonts, colours and frames are set once, when the cell is made. The name and the mark are set
    // on every call, as a reused cell still holds those of another row.
    TableViewCell *cell = tableView->dequeueReusableCell(kCell);
    if (!cell) {
        cell = new TableViewCell(kCell);
        cell->setBackgroundColor(FixedColors::kClear);
        Views::setBackgroundColor(
            cell->contentView(),
            SkinManage::dayColorOr(QColor(255, 255, 255, 230), QStringLiteral("Function_BK_Color")));
        auto *name = new QLabel(cell->contentView());
        name->setTextFormat(Qt::PlainText);
        Views::setTag(name, kNameTag);
        QFont font = name->font();
        font.setPixelSize(17);
        name->setFont(font);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText,
                         SkinManage::dayColorOr(Qt::black, QStringLiteral("Menu_Title_Color")));
        name->setPalette(palette);
        Views::setFrame(name, QRectF(15, 0, 200, 44));
        auto *mark = new ImageView(cell->contentView());
        Views::setTag(mark, kMarkTag);
        // Ends 15 from the right edge: at a screen width of 375 it starts at x 338. Vertically 11
        // + 22 + 11 fills the row's 44.
        Views::setFrame(mark, QRectF(kScreenWidth - 15 - 22, 11, 22, 22));
        // A half-point line that ends at 44, drawn here because the table's own separators are
        // off.
        Views::makeView(cell->contentView(), QRectF(0, 43.5, kScreenWidth, 0.5),
                        SkinManage::dayColorOr(QColor(200, 199, 204), QStringLiteral("Wire_Frame_Color")));
    }
    // The casts are unchecked, so the tags must stay on views of exactly these types.
    static_cast<QLabel *>(Views::viewWithTag(cell->contentView(), kNameTag))
        ->setText(arySkin.at(indexPath.row)->strValue);
    // The empty pixmap wipes a mark left from an earlier use of the cell.
    static_cast<ImageView *>(Views::viewWithTag(cell->contentView(), kMarkTag))
        ->setImage(indexPath.row == m_nCurrSkin ? SkinManage::imageNamed(QStringLiteral("language_chk"))
                                                : QPixmap());
    return cell;
}

void SkinViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    m_nCurrSkin = indexPath.row;
    tableView->deselectRow(indexPath, true);
    // Reloads all rows, so the old mark goes as the new one appears.
    tableView->reloadData();
}

void SkinViewController::saveSkinType()
{
    // value() gives a null pointer for an index out of range, which falls back to skin 0 instead
    // of failing in at().
    const int skin = arySkin.value(m_nCurrSkin) ? arySkin.at(m_nCurrSkin)->strKey.toInt() : 0;
    NavigationController *navigation = navigationController();
    if (skin == SkinManage::getCurrentSkin()) {
        if (navigation)
            navigation->popViewController(true);
        return;
    }
    // Set before the notice, so that observers reading the current skin get the new one.
    SkinManage::setCurrentSkin(skin);
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    if (navigation)
        navigation->popViewController(false);
}

} // namespace kerav
