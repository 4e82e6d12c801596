/*
 * Runs the vote editor: a type switch on top, a table of options and settings below, and two wheel
 * panels that slide over the bottom for the least and most choices. User actions go to the model,
 * whose changed signal brings render() to redraw the type buttons and reload the table, so the
 * views keep no vote data of their own. Finishing asks the model for a complete vote and passes it
 * to the delegate. Going back compares the option names with those noted when the view loaded and
 * asks before dropping changes.
 */
#include "publish/vote/VoteOptionViewController.h"

#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "core/skin/SkinManage.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "publish/vote/VoteOptionCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/views/SwitchControl.h"

#include <QLabel>

namespace kerav {

namespace {
constexpr double kTopHeight = 50;
const QString kSettingIdentifier = QStringLiteral("VoteSettingCell");
} // namespace

VoteOptionViewController::VoteOptionViewController(QWidget *parent) : CommonViewController(parent)
{
    // The model can change before the view is loaded; render() returns early until the table
    // exists.
    connect(&m_model, &VoteOptionModel::changed, this, &VoteOptionViewController::render);
}

VoteOptionViewController::~VoteOptionViewController() = default;

void VoteOptionViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("投票选项"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    m_topContainer = Views::makeView(view(), QRectF(), function);
    m_btnPicVote = new Button(m_topContainer);
    m_btnPicVote->setTitle(QStringLiteral("图片投票"));
    m_btnTextVote = new Button(m_topContainer);
    m_btnTextVote->setTitle(QStringLiteral("文字投票"));
    for (Button *button : {m_btnPicVote, m_btnTextVote}) {
        button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
        button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")), Button::Selected);
    }
    m_typeMark = Views::makeView(m_topContainer, QRectF(),
                                 SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")));
    m_typeMark->setObjectName(QStringLiteral("VoteTypeMark"));
    // The bar lies on top of the chosen button, so clicks on it have to fall through.
    m_typeMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setTag(m_btnPicVote, kPictureVoteTag);
    connect(m_btnPicVote, &QAbstractButton::clicked, this, [this] { changeVoteType(true); });
    connect(m_btnTextVote, &QAbstractButton::clicked, this, [this] { changeVoteType(false); });
    m_tableViewVote = new TableView(TableView::Plain, view());
    m_tableViewVote->setObjectName(QStringLiteral("tableViewVote"));
    m_tableViewVote->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tableViewVote->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_tableViewVote->setDataSource(this);
    m_tableViewVote->setDelegate(this);
    // The loop runs over the members' addresses because it assigns the members themselves. Both
    // panels start hidden and name this screen as their delegate, so the row counts and titles
    // come from the methods below.
    for (CustomPicker **picker : {&m_pickerMinNum, &m_pickerMaxNum}) {
        *picker = new CustomPicker(QRectF(0, 0, 320, 260), this, view());
        Views::setBackgroundColor(*picker, function);
        (*picker)->pickerView->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        (*picker)->hide();
    }
    // The baseline for backForePage(). Options placed in the model before the view loads belong to
    // it and don't count as edits.
    m_openedNames = optionNames();
    render();
}

void VoteOptionViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has made the views; the table's pointer stands for
    // the others here.
    if (!m_tableViewVote)
        return;
    const double w = width();
    Views::setFrame(m_topContainer, QRectF(0, 0, w, kTopHeight));
    Views::setFrame(m_btnPicVote, QRectF(0, 0, w / 2, kTopHeight));
    Views::setFrame(m_btnTextVote, QRectF(w / 2, 0, w / 2, kTopHeight));
    Views::setFrame(m_tableViewVote, QRectF(0, kTopHeight, w, height() - kTopHeight));
    // Must come after the buttons are placed, since the mark takes its position from the chosen
    // button's frame.
    placeTypeMark();
    for (CustomPicker *picker : {m_pickerMinNum, m_pickerMaxNum}) {
        // The panels share the bottom 260 with the table, so they are raised to lie above it when
        // shown.
        Views::setFrame(picker, QRectF(0, height() - 260, w, 260));
        picker->raise();
    }
}

void VoteOptionViewController::placeTypeMark()
{
    const Button *chosen = m_model.isPictureVote() ? m_btnPicVote : m_btnTextVote;
    const QRectF frame = Views::frame(chosen);
    // Centers a bar 48 wide under the title. At a width of 320 the picture button spans 0 to 160
    // with its center at 80, so the bar runs from 56 to 104; its top at 47 and height of 2 leave
    // one unit free below it.
    Views::setFrame(m_typeMark, QRectF(frame.center().x() - 24, kTopHeight - 3, 48, 2));
    m_typeMark->raise();
}

void VoteOptionViewController::render()
{
    if (!m_tableViewVote)
        return;
    m_btnPicVote->setSelected(m_model.isPictureVote());
    m_btnTextVote->setSelected(!m_model.isPictureVote());
    // The chosen kind reads at once: its title in bold over a short bar.
    for (Button *button : {m_btnPicVote, m_btnTextVote}) {
        QFont font = button->font();
        // Follows the selected state, so both setSelected() calls have to come first.
        font.setBold(button->isSelected());
        button->setFont(font);
    }
    placeTypeMark();
    m_tableViewVote->reloadData();
}

int VoteOptionViewController::numberOfRows(TableView *, int section)
{
    // One row more than there are options: the last one adds an option. Two options give three
    // rows, with row 2 as the adding one.
    if (section == 0)
        return int(m_model.optionCount()) + 1;
    // The least and most rows exist only while multiple choice is on; otherwise just the row with
    // the switch is left.
    if (section == 1)
        return m_model.isMultiple() ? 3 : 1;
    return 1;
}

TableViewCell *VoteOptionViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        // The cast holds as long as this identifier is used for VoteOptionCell alone; the setting
        // rows have an identifier of their own.
        auto *cell =
            static_cast<VoteOptionCell *>(tableView->dequeueReusableCell(VoteOptionCell::kReuseIdentifier));
        if (!cell) {
            cell = new VoteOptionCell;
            // The callbacks are set once per cell and take the row as an argument, so they stay
            // right when the cell is reused for another row.
            cell->textChanged = [this](int row, const QString &text) { m_model.setOptionText(row, text); };
            cell->pictureTapped = [this](int row) { addIconButton(row); };
            cell->removeTapped = [this](int row) { m_model.removeOption(row); };
        }
        const auto options = m_model.options();
        // initWithData() lays the cell out from its current width and height, so the size must be
        // set before it.
        cell->resize(int(tableView->width()), int(VoteOptionCell::kHeight));
        // The row after the last option gets a null option, which turns the cell into the adding
        // row.
        cell->initWithData(indexPath.row < options.size() ? options.at(indexPath.row) : nullptr,
                           indexPath.row, m_model.isPictureVote());
        return cell;
    }
    auto *cell = tableView->dequeueReusableCell(kSettingIdentifier);
    // Each setting cell gets a switch, whichever row it is made for, because it may later be
    // reused for the multiple-choice row. The findChild() below relies on that.
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Value1, kSettingIdentifier);
        cell->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
        cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
        // Shown on the multiple-choice row only.
        auto *toggle = new SwitchControl(cell->contentView());
        toggle->setObjectName(QStringLiteral("VoteMultipleSwitch"));
        connect(toggle, &SwitchControl::valueChanged, this, [this](bool on) { m_model.setMultiple(on); });
    }
    // Section 2 holds the deadline alone. In section 1 the rows 0, 1 and 2 are multiple choice,
    // minimum and maximum, in the order didSelectRow() also assumes.
    const VoteSettingVo &setting = indexPath.section == 2 ? m_model.deadline()
                                   : indexPath.row == 0   ? m_model.multiple()
                                   : indexPath.row == 1   ? m_model.minimum()
                                                          : m_model.maximum();
    cell->resize(int(tableView->width()), int(heightForRow(tableView, indexPath)));
    cell->textLabel()->setText(setting.strTitle);
    auto *toggle = cell->findChild<SwitchControl *>();
    toggle->setVisible(setting.nID == 0);
    if (setting.nID == 0) {
        // A reused cell may still show the value and arrow of another setting, so both are taken
        // away.
        cell->detailTextLabel()->clear();
        cell->setAccessoryType(TableViewCell::AccessoryNone);
        // Only the text "0" means off; any other value turns the switch on.
        toggle->setOn(setting.strValue != QStringLiteral("0"));
        // Set 15 in from the right edge and centered in height, from the size the cell was given
        // above.
        Views::setFrame(toggle, QRectF(cell->width() - 15 - SwitchControl::kWidth,
                                       (cell->height() - SwitchControl::kHeight) / 2.0, SwitchControl::kWidth,
                                       SwitchControl::kHeight));
    } else {
        cell->detailTextLabel()->setText(setting.strValue);
        cell->setAccessoryType(TableViewCell::DisclosureIndicator);
    }
    for (QLabel *label : {cell->textLabel(), cell->detailTextLabel()}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
        label->setPalette(palette);
    }
    // Text, accessory and size have all been changed by now, so the layout is done last.
    cell->layoutSubviews();
    return cell;
}

double VoteOptionViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    return indexPath.section == 0 ? VoteOptionCell::kHeight : 46;
}

double VoteOptionViewController::heightForFooter(TableView *, int section)
{
    return section == 2 ? 258 : 10;
}

void VoteOptionViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.section == 0) {
        // Tapping an option row does nothing beyond deselecting it; its field and buttons handle
        // their own input. Only the row after the last option acts here.
        if (indexPath.row == m_model.optionCount()) {
            // Ends typing in the current field before adding an option can lead to a reload of the
            // table that holds it.
            if (QWidget *focus = focusWidget())
                focus->clearFocus();
            m_model.addOption();
        }
        return;
    }
    if (indexPath.section == 2) {
        chooseDeadline();
        return;
    }
    // The multiple-choice row is turned by its switch alone.
    if (indexPath.row != 0)
        showWheel(indexPath.row == 1 ? VoteOptionModel::MinimumWheel : VoteOptionModel::MaximumWheel);
}

void VoteOptionViewController::changeVoteType(bool picture)
{
    // The buttons and bar are not touched here; they follow once the model reports the change to
    // render().
    m_model.setPictureVote(picture);
}

void VoteOptionViewController::showWheel(VoteOptionModel::Wheel wheel)
{
    CustomPicker *panel = picker(wheel);
    // The number of rows and their titles come from the model and may have changed since the panel
    // was last open. They are reloaded before the selection, so the selected row refers to the
    // present list.
    panel->pickerView->reloadAllComponents();
    panel->pickerView->selectRow(m_model.selectedRow(wheel), 0, true);
    panel->show();
    panel->raise();
    // Gives Sheets a way to dismiss the panel that does the same as its cancel button: hide it and
    // report it closed, with the model left alone.
    Sheets::opened(panel, [this, panel] { cancelPickerButtonClick(panel); });
}

VoteOptionModel::Wheel VoteOptionViewController::wheelOf(const PickerView *pickerView) const
{
    // Until m_pickerMaxNum is assigned, any wheel that asks is taken for the minimum's. This
    // covers questions asked while the panels are still being made; showWheel() reloads the rows
    // before they are seen.
    return m_pickerMaxNum && pickerView == m_pickerMaxNum->pickerView ? VoteOptionModel::MaximumWheel
                                                                      : VoteOptionModel::MinimumWheel;
}

int VoteOptionViewController::numberOfRowsInComponent(PickerView *pickerView, int)
{
    return m_model.rowCount(wheelOf(pickerView));
}

QString VoteOptionViewController::titleForRow(PickerView *pickerView, int row, int)
{
    return m_model.rowTitle(wheelOf(pickerView), row);
}

void VoteOptionViewController::donePickerButtonClick(CustomPicker *panel)
{
    panel->hide();
    Sheets::closed(panel);
    const int row = panel->getSelectedRowNum();
    // A negative row means nothing is selected, and the model then keeps its value.
    if (row >= 0)
        m_model.choose(wheelOf(panel->pickerView), row);
}

void VoteOptionViewController::cancelPickerButtonClick(CustomPicker *panel)
{
    panel->hide();
    Sheets::closed(panel);
}

void VoteOptionViewController::chooseDeadline()
{
    const int chosen =
        Common::ask(QStringLiteral("投票有效期"), QStringLiteral("取消"),
                    {QStringLiteral("一天"), QStringLiteral("一周"), QStringLiteral("一月")}, this);
    // The answers count from 1 and the model's deadlines from 0, so "一周", the second answer, comes
    // back as 2 and is set as 1. Anything below 1 leaves the deadline as it is.
    if (chosen >= 1)
        m_model.setDeadline(chosen - 1);
}

void VoteOptionViewController::addIconButton(int row)
{
    // Ends typing before a dialog or another screen opens over the field.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    const auto options = m_model.options();
    // Keeps out a row that is not an option, such as the adding row, whose index equals the number
    // of options.
    if (row < 0 || row >= options.size())
        return;
    const auto option = options.at(row);
    // An option that has a picture offers preview or removal and never goes on to the picker
    // below; to replace a picture the user removes it first.
    if (!option->strImage.isEmpty()) {
        const int chosen = Common::ask(QString(), QStringLiteral("取消"),
                                       {QStringLiteral("预览"), QStringLiteral("移除")}, this);
        if (chosen == 2) {
            m_model.removeOptionPicture(row);
        } else if (chosen == 1 && navigationController()) {
            // The viewer gets a single item whose two entries are both this option's image path,
            // and opens at index 0.
            auto *viewer =
                new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(
                                                 QList<QVariantList>{{option->strImage, option->strImage}}),
                                             0);
            viewer->setBShowToolBarBtn(false);
            navigationController()->pushViewController(viewer, true);
        }
        return;
    }
    const int chosen = Common::ask(QString(), QStringLiteral("取消"),
                                   {QStringLiteral("拍照"), QStringLiteral("用户相册")}, this);
    // While an earlier picker is still alive a second one is not opened, even after the user has
    // chosen a source.
    if (chosen < 1 || m_picker)
        return;
    const bool camera = chosen == 1;
    if (camera && !ImagePicker::cameraOrTell())
        return;
    const auto source = camera ? ImagePicker::SourceTypeCamera : ImagePicker::SourceTypePhotoLibrary;
    // The result arrives in a callback. An empty list leaves the option without a picture;
    // otherwise only the first image is used.
    PicturePicking::present(m_picker, this, source, false, [this, row](const PickedImageList &images) {
        if (images.isEmpty())
            return;
        // A photo just taken also goes to the album, as the composers' do.
        if (images.first().fromCamera)
            PhotoLibrary::saveImage(images.first().image, {}, this);
        m_model.setOptionPicture(row, images.first().image);
    });
}

void VoteOptionViewController::righBarClick()
{
    // Leaves the field being edited before the vote is put together from the model.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    QString failure;
    const auto vote = m_model.complete(failure);
    // No vote means the model refused, with the reason in failure. The screen stays open so that
    // the user can correct the entries.
    if (!vote) {
        Common::bubbleTip(failure, view());
        return;
    }
    if (delegate)
        delegate->completeVoteAction(vote);
    // Calls the base version on purpose: the override would compare the names and ask about
    // dropping edits that have just been handed over.
    CommonViewController::backForePage();
}

QStringList VoteOptionViewController::optionNames() const
{
    // An empty row added is no edit.
    QStringList names;
    // Keeps the options' order and skips blank ones. If the editor opened with A and B, adding an
    // empty row still gives A, B, while renaming, removing or filling in an option gives a
    // different list.
    for (const auto &option : m_model.options())
        if (option && !option->strOptionName.isEmpty())
            names << option->strOptionName;
    return names;
}

void VoteOptionViewController::backForePage()
{
    // Options typed and not taken by "完成" are asked about before they go.
    if (!Common::mayDropEdits(optionNames() != m_openedNames, this))
        return;
    CommonViewController::backForePage();
}

} // namespace kerav
