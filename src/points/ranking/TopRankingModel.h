#pragma once

#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kerav {

class BlogVo;
class CompanyRankingVo;
class UserVo;

// One leaderboard of the rankings page: the hot shares (0), the points
// ranking (1), the hot users (2), the user's own ranking (3) or the
// companies (4). Each comes whole in one reply.
class TopRankingModel : public ServerModel
{
    Q_OBJECT
public:
    enum Type { HotShares, Points, HotUsers, OwnRanking, Companies, TypeCount };

    explicit TopRankingModel(int type, QObject *parent = nullptr);
    ~TopRankingModel() override;

    int type() const { return m_type; }
    int count() const;
    bool isEmpty() const { return count() == 0; }
    std::shared_ptr<BlogVo> shareAt(int row) const;
    std::shared_ptr<UserVo> userAt(int row) const;
    // Its nIndex is the row + 1.
    std::shared_ptr<CompanyRankingVo> companyAt(int row) const;

    // Loads the rows when there are none yet (a list once filled stays).
    void refreshData();
    // Asks for the rows; firstLoad marks the load a segment starts, after
    // which the own ranking seeks out the user's row.
    void load(bool firstLoad);

    static QStringList segmentTitles();
    static double rowHeight(int type);
    // The rank a user row shows: its position + 1 among the hot users, the
    // server's place elsewhere.
    static qint64 rankOf(int type, int row, const UserVo &user);
    // Ranks up to 3 (0 included) stand out.
    static bool isHighlighted(qint64 rank) { return rank <= 3; }
    static QString pointsCaption(int type);
    static QString pointsValue(int type, const UserVo &user);
    // Below 1000 as is, else thousands with one decimal: "999", "1.0 K".
    static QString getIntegralString(double points);
    static QString perHeadText(double points);
    static QString totalText(double points);
    // The row of the user in rows; -1 when absent.
    static int rowOfUser(const QList<std::shared_ptr<UserVo>> &rows, const QString &userId);

signals:
    // A reply came (rows replaced or kept) or failed; the pull ends.
    void loaded(bool firstLoad);
    // The own ranking's first load found the user at this row.
    void ownRowFound(int row);

private:
    void answered(bool firstLoad, const ServerReturnInfo &info);

    int m_type;
    QList<std::shared_ptr<BlogVo>> m_shares;
    QList<std::shared_ptr<UserVo>> m_users;
    QList<std::shared_ptr<CompanyRankingVo>> m_companies;
};

} // namespace kerav
