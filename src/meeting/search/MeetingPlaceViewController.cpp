/*
 * Shows the places of a shared model in a table and reports the one tapped. MeetingTable draws its
 * rows through callbacks that read the model directly, and the model's rowsChanged reloads the
 * table. A tap goes through the model's choose(), then out as a signal, then back to the page
 * before.
 */
#include "meeting/search/MeetingPlaceViewController.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTable.h"
#include "meeting/search/MeetingPlaceModel.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

MeetingPlaceViewController::MeetingPlaceViewController(MeetingPlaceModel *model, QWidget *parent)
    : CommonViewController(parent), m_model(model)
{}

MeetingPlaceViewController::~MeetingPlaceViewController()
{
    // The model can outlive this screen. Cutting its signals here keeps them from reaching the
    // screen while its members and base class are being torn down.
    if (m_model)
        m_model->disconnect(this);
}

void MeetingPlaceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("选择公司"));
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("MeetingPlaceTable"));
    m_table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_table->setGeometry(rect());
    QPointer<MeetingPlaceModel> model = m_model;
    // The callbacks hold a guarded pointer, so once the model is gone the count is 0 and there are
    // no rows to build, measure or tap.
    new MeetingTable(
        m_table, [model] { return model ? int(model->places().size()) : 0; },
        [model](TableView *table, int row) -> TableViewCell * {
            auto *cell = static_cast<MeetingPlaceCell *>(
                table->dequeueReusableCell(QString::fromLatin1(MeetingPlaceCell::kReuseIdentifier)));
            if (!cell)
                cell = new MeetingPlaceCell;
            cell->resize(table->width(), cell->height());
            cell->setEntity(*model->places().at(row));
            return cell;
        },
        [this, model](int row) {
            return MeetingPlaceCell::rowHeight(*model->places().at(row), m_table->width());
        },
        [this, model](int row) {
            // choose() emits rowsChanged before it returns, so the table has reloaded with the new
            // mark by the time the place is reported. A row out of range gives null and the page
            // stays.
            if (const auto place = model->choose(row)) {
                emit completedMeetingPlace(place);
                backForePage();
            }
        });
    if (!m_model)
        return;
    // Connected before refresh(), because a model that already has its places emits rowsChanged
    // within that call.
    connect(m_model, &MeetingPlaceModel::rowsChanged, this, [this] { m_table->reloadData(); });
    followModelCalls(m_model, this);
    m_model->refresh();
}

void MeetingPlaceViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has made the table.
    if (m_table)
        m_table->setGeometry(rect());
}

} // namespace kerav
