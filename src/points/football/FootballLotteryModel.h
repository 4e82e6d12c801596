#pragma once

#include "net/ServerReturnInfo.h"
#include "points/football/LeagueVo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The guessing list without views: the fixtures grouped into runs of one
// day, the picks of the bet being put together (up to four fixtures), the
// stakes, and the way to the confirmation. Cells observe pickChanged.
class FootballLotteryModel : public ServerModel
{
    Q_OBJECT
public:
    using LeagueList = QList<std::shared_ptr<LeagueVo>>;

    static constexpr qint64 kMaxFixtures = 4;

    // What a tap on a guess did.
    enum class Tap {
        // The fixture already holds a stored guess.
        Locked,
        Chosen,
        // A chosen guess tapped again: the fixture leaves the bet.
        Unchosen,
        // Another guess on a chosen fixture.
        Switched,
        // A fifth fixture: refused with a tip.
        TooMany,
    };

    explicit FootballLotteryModel(QObject *parent = nullptr);
    ~FootballLotteryModel() override;

    const LeagueList &fixtures() const { return m_original; }
    const QList<LeagueList> &sections() const { return m_sections; }
    const std::shared_ptr<LeagueSelectVo> &selection() const { return m_select; }
    const QList<qint64> &stakes() const { return m_stakes; }
    bool hasLoadedFixtures() const { return m_loadedOnce; }
    // Whether any fixture is still open to a guess (the bottom bar shows).
    bool hasOpenFixture() const;

    // Asks for the fixtures; a reply with fixtures replaces them and keeps
    // the picks on those still open.
    void load();
    // Reload after a stored bet: fresh fixtures, nothing chosen.
    void reloadAfterBet();

    Tap tapGuess(const std::shared_ptr<LeagueVo> &fixture, qint64 guess);
    void clear();
    // Gathers the chosen fixtures and opens the confirmation once stakes
    // are known (asked for the first time only).
    void confirm();

    // Runs of fixtures with the same day, in list order.
    static QList<LeagueList> sectionsOf(const LeagueList &fixtures);
    // "<day>，共<n>场比赛".
    static QString sectionTitle(const LeagueList &section);
    // "已选择<n>场".
    QString countText() const;

signals:
    // The fixtures were regrouped.
    void fixturesChanged();
    // A fixture's pick changed; null when every pick changed.
    void pickChanged(LeagueVo *fixture);
    void countChanged();
    void confirmationReady();
    // The fixtures' request was answered, fixtures or not (a failure told
    // as a tip): the screen may tell that there are none.
    void loadEnded();

private:
    void regroup();
    void keepPicks(const LeagueList &fresh);

    LeagueList m_original;
    QList<LeagueList> m_sections;
    std::shared_ptr<LeagueSelectVo> m_select;
    QList<qint64> m_stakes;
    bool m_loadedOnce = false;
    bool m_fetchingStakes = false;
};

} // namespace kerav
