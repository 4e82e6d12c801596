#pragma once

#include <QObject>
#include <QString>

namespace kerav {

class LeagueVo;
class PagedList;

// The user's own guesses, ten a page, and how a row reads.
class MyLotteryModel : public QObject
{
    Q_OBJECT
public:
    explicit MyLotteryModel(QObject *parent = nullptr);
    ~MyLotteryModel() override;

    PagedList *list() const { return m_list; }

    // The outcome of a guess: the text, the skin colour key of the text
    // (empty when it keeps its colour) and the points won ("" for none).
    struct Outcome
    {
        QString text;
        QString colorKey;
        QString points;
    };
    static Outcome outcomeOf(const LeagueVo &guess);
    // "主胜", "平局", "主负".
    static QString pickText(qint64 guess);
    static QString myGuessText(const LeagueVo &guess);
    static QString bettingText(const LeagueVo &guess);
    static QString matchTimeText(const LeagueVo &guess);
    static QString matchTitle(const LeagueVo &guess);
    // A row under the same day heading as the row before it.
    static bool sameDay(const LeagueVo &guess, const LeagueVo *previous);

private:
    PagedList *m_list;
};

} // namespace kerav
