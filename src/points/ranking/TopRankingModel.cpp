/*
 * Fetches one leaderboard and keeps its rows in the list that fits its type: shares, companies, or
 * users for the remaining types. load picks the request by type and its reply ends in answered,
 * which replaces the rows, emits loaded and, on the own ranking's first load, looks for the user's
 * row. The static helpers work out titles, heights, ranks and points texts without touching a
 * model's state.
 */
#include "points/ranking/TopRankingModel.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/CompanyRankingVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderPoints.h"
#include "points/PointsText.h"

namespace kerav {

TopRankingModel::TopRankingModel(int type, QObject *parent) : ServerModel(parent), m_type(type)
{}

TopRankingModel::~TopRankingModel() = default;

int TopRankingModel::count() const
{
    switch (m_type) {
    case HotShares:
        return int(m_shares.size());
    case Companies:
        return int(m_companies.size());
    default:
        return int(m_users.size());
    }
}

std::shared_ptr<BlogVo> TopRankingModel::shareAt(int row) const
{
    return row >= 0 && row < m_shares.size() ? m_shares.at(row) : nullptr;
}

std::shared_ptr<UserVo> TopRankingModel::userAt(int row) const
{
    return row >= 0 && row < m_users.size() ? m_users.at(row) : nullptr;
}

std::shared_ptr<CompanyRankingVo> TopRankingModel::companyAt(int row) const
{
    if (row < 0 || row >= m_companies.size())
        return nullptr;
    // The place in the reply is the rank, so row 0 becomes 1. It is written into the shared object
    // itself, not into a copy.
    m_companies.at(row)->nIndex = row + 1;
    return m_companies.at(row);
}

void TopRankingModel::refreshData()
{
    // Emptiness is the only record of an earlier load, so a leaderboard whose request failed or
    // brought no rows is asked for again the next time it is picked.
    if (isEmpty())
        load(true);
}

void TopRankingModel::load(bool firstLoad)
{
    ServerResultBlock result =
        serverAnswer(Wait::overlay(), [this, firstLoad](const std::shared_ptr<ServerReturnInfo> &info) {
            answered(firstLoad, *info);
        });
    switch (m_type) {
    case HotShares:
        ServerProvider::getHotShareList(std::move(result));
        break;
    case Points:
        ServerProvider::getIntegrationSort(std::move(result));
        break;
    case HotUsers:
        ServerProvider::getHotUserList(std::move(result));
        break;
    case OwnRanking:
        ServerProvider::getSelfRankUserList(std::move(result));
        break;
    default:
        ServerProvider::getCompanyRankingList(std::move(result));
        break;
    }
}

void TopRankingModel::answered(bool firstLoad, const ServerReturnInfo &info)
{
    // A reply without a row list (no users, no "content") keeps the rows.
    if (info.bSuccess && info.data.isValid()) {
        if (m_type == HotShares)
            m_shares = listOf<BlogVo>(info.data);
        else if (m_type == Companies)
            m_companies = listOf<CompanyRankingVo>(info.data);
        else
            m_users = listOf<UserVo>(info.data);
    }
    // Emitted for failures too, so a pull can end. It must come before ownRowFound: the table
    // reloads on this signal, and only then has the row that the other one scrolls to.
    emit loaded(firstLoad);
    if (!info.bSuccess || !firstLoad || m_type != OwnRanking)
        return;
    const std::shared_ptr<UserVo> me = Common::getCurrentUserVo();
    // Without a current user the id is empty, rowOfUser answers -1 and nothing is scrolled.
    const int row = rowOfUser(m_users, me ? me->strUserID : QString());
    if (row >= 0)
        emit ownRowFound(row);
}

QStringList TopRankingModel::segmentTitles()
{
    // The order must follow the Type enum, since a title's position is used as the type of the
    // page under it.
    return {QStringLiteral("热贴榜"), QStringLiteral("积分榜"), QStringLiteral("人物榜"),
            QStringLiteral("我的排名"), QStringLiteral("公司排名")};
}

double TopRankingModel::rowHeight(int type)
{
    switch (type) {
    case HotShares:
        return 90;
    case OwnRanking:
        return 60;
    case Companies:
        return 68;
    default:
        return 70;
    }
}

qint64 TopRankingModel::rankOf(int type, int row, const UserVo &user)
{
    return type == HotUsers ? row + 1 : user.nIndex;
}

QString TopRankingModel::pointsCaption(int type)
{
    return type == HotUsers ? QStringLiteral("当日积分") : QStringLiteral("积分");
}

QString TopRankingModel::pointsValue(int type, const UserVo &user)
{
    return PointsText::number(type == HotUsers ? user.fIntegralDaily : user.fIntegrationCount);
}

QString TopRankingModel::getIntegralString(double points)
{
    if (points < 1000)
        return PointsText::number(points);
    // 12345 becomes 12.345 and shows as "12.3 K".
    return QString::asprintf("%0.1f K", points / 1000);
}

QString TopRankingModel::perHeadText(double points)
{
    return QStringLiteral("人均积分 ") + PointsText::number(points);
}

QString TopRankingModel::totalText(double points)
{
    return QStringLiteral("总积分 ") + getIntegralString(points);
}

int TopRankingModel::rowOfUser(const QList<std::shared_ptr<UserVo>> &rows, const QString &userId)
{
    // Without this check an empty id would match the first row whose own id is empty.
    if (userId.isEmpty())
        return -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i) && rows.at(i)->strUserID == userId)
            return i;
    }
    return -1;
}

} // namespace kerav
