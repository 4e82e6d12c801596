/*
 * Shows a booking request as a table and sends it from the right bar button. The rows and the
 * sending live in MeetingBookDetailModel; this screen draws the rows through a MeetingTable,
 * mirrors the sending state on the button and, when the model reports success, goes back to the
 * search screen in the navigation stack. setBook does not reload the table, so it belongs before
 * the view loads.
 */
#include "meeting/booking/MeetingBookDetailViewController.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingTable.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QPointer>

namespace kerav {

MeetingBookDetailViewController::MeetingBookDetailViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new MeetingBookDetailModel(this))
{
    followModelCalls(m_model, this);
    // The button is set up in viewDidLoad, so the handler checks that there is one.
    connect(m_model, &ServerModel::sendingChanged, this, [this](bool reserving) {
        // No second booking while one is in flight.
        if (rightBtnItem())
            rightBtnItem()->setEnabled(!reserving);
    });
    connect(m_model, &MeetingBookDetailModel::reserved, this, [this] { backToBookingController(); });
}

void MeetingBookDetailViewController::setBook(const std::shared_ptr<MeetingBookVo> &book)
{
    m_model->setBook(book);
}

void MeetingBookDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("预约详情"));
    const QColor background = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    Views::setBackgroundColor(this, background);
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    // A button set up now has missed earlier changes of the sending state, so it takes the current
    // one from the model.
    rightBtnItem()->setEnabled(!m_model->isSending());
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("MeetingBookDetailTable"));
    m_table->setBackgroundColor(background);
    m_table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_table->setGeometry(rect());
    m_table->setTableHeaderView(Views::makeView(nullptr, QRectF(0, 0, width(), 12), background));
    m_table->setTableFooterView(Views::makeView(nullptr, QRectF(0, 0, width(), 108), background));
    // The adapter needs no member: it becomes the table's child and is deleted with it. Its
    // constructor reloads the table, so these functions may run before the statement ends;
    // m_table, which the height function reads, has to be set by then.
    new MeetingTable(
        m_table, [this] { return int(m_model->rows().size()); },
        [this](TableView *table, int row) -> TableViewCell * {
            // The cast rests on this table holding cells of this one class; a second kind of cell
            // would need its own identifier.
            auto *cell = static_cast<MeetingBookDetailCell *>(
                table->dequeueReusableCell(QString::fromLatin1(MeetingBookDetailCell::kReuseIdentifier)));
            if (!cell)
                cell = new MeetingBookDetailCell;
            // The cell takes its height from the same rowHeight call, with the same row and width,
            // as the height function below. Change both together, or cells and rows no longer fit
            // each other.
            cell->resize(table->width(),
                         int(MeetingBookDetailCell::rowHeight(m_model->rows().at(row), table->width())));
            cell->setEntity(m_model->rows().at(row));
            return cell;
        },
        [this](int row) {
            return MeetingBookDetailCell::rowHeight(m_model->rows().at(row), m_table->width());
        });
}

void MeetingBookDetailViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize may come before viewDidLoad has made the table. A new width also makes the
    // MeetingTable reload, so the rows are measured again.
    if (m_table)
        m_table->setGeometry(rect());
}

void MeetingBookDetailViewController::righBarClick()
{
    // reserve() itself drops a call while a booking is out, so the disabled button is not the only
    // guard against sending twice.
    m_model->reserve();
}

void MeetingBookDetailViewController::backToBookingController()
{
    NavigationController *navigation = navigationController();
    if (!navigation || !navigation->viewControllers().contains(this)) {
        // Left while "预定中..." showed and not gone yet: the user still hears it.
        bubbleOnShownScreen(QStringLiteral("会议预订成功"));
        return;
    }
    // Searches the stack from its start and pops to the first search screen, which also takes this
    // screen off the stack. The return right after it matters, as the walk must not go on over a
    // stack that has just changed.
    for (ViewController *screen : navigation->viewControllers()) {
        if (auto *search = qobject_cast<MeetingBookingViewController *>(screen)) {
            navigation->popToViewController(search, true);
            bubbleOnShownScreen(QStringLiteral("会议预订成功"));
            return;
        }
    }
}

} // namespace kerav
