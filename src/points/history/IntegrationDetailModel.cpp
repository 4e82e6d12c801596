/*
 * Supplies one type of points transaction as a paged list and formats its values for display. The
 * constructor ties the page type to the fetch, so each tab's model asks the server for its own
 * rows. The formatting functions are static and shared by the cell, the page header and the tab
 * screen.
 */
#include "points/history/IntegrationDetailModel.h"

#include "core/CommonDate.h"
#include "core/model/IntegrationDetailVo.h"
#include "net/provider/ServerProviderPoints.h"
#include "points/PointsText.h"
#include "ui/lists/PagedList.h"

#include <cmath>

namespace kerav {

IntegrationDetailModel::IntegrationDetailModel(qint64 pageType, QObject *parent)
    : QObject(parent), m_pageType(pageType), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<IntegrationDetailVo>();
    m_list->setRecordId<IntegrationDetailVo>([](const IntegrationDetailVo &row) { return row.strID; });
    // A refresh that brings nothing shows nothing: old rows would be stale.
    m_list->setKeepsRecordsOnEmptyPage(false);
    // The type is captured by value, so the fetch does not reach back into the model.
    m_list->setFetch([type = pageType](int page, ServerResultBlock result) {
        ServerProvider::getIntegrationList(page, type, std::move(result));
    });
}

IntegrationDetailModel::~IntegrationDetailModel() = default;

QStringList IntegrationDetailModel::tabTitles(qint64 badge)
{
    QStringList titles{QStringLiteral("收入积分"), QStringLiteral("支出积分")};
    // The title is appended last so that its position, 2, equals the moderator page type.
    if (badge == 1)
        titles << QStringLiteral("版主积分");
    return titles;
}

QString IntegrationDetailModel::amountText(double amount)
{
    if (amount > 0)
        return QStringLiteral("+ ") + PointsText::number(amount);
    // The sign is written by hand, so fabs keeps -25 from reading "- -25".
    return QStringLiteral("- ") + PointsText::number(std::fabs(amount));
}

QColor IntegrationDetailModel::amountColor(double amount)
{
    // Uses the same test as amountText, so sign and colour agree, also for 0.
    return amount > 0 ? PointsText::themeRed() : QColor(121, 207, 25);
}

QString IntegrationDetailModel::dateText(const QString &dateTime)
{
    return Common::getDateTimeStrStyle2(dateTime, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString IntegrationDetailModel::moderatorText(double points)
{
    // The page header enlarges all but the first and last characters, so the text must keep
    // exactly one character of wording at each end.
    return QStringLiteral("共 %1 分").arg(PointsText::number(points));
}

} // namespace kerav
