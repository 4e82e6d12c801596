#pragma once

#include "core/model/VoteOptionVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// A vote attached to a share or a message, read from the server or being
// composed.
class VoteVo
{
public:
    QString strID;
    // 0 single choice, 1 multiple choice; -1 when the server sends null.
    qint64 nVoteType = 0;
    // Votes cast in all and people who voted.
    qint64 nVoteTotal = 0;
    qint64 nVotePersonTotal = 0;
    // The current user has voted.
    bool bAlreadVote = false;
    QString strVoterName;
    // In display order; empty until a converter or editor sets it.
    QList<std::shared_ptr<VoteOptionVo>> aryVoteOption;
    // Least and most options a voter may choose (multiple choice).
    qint64 nMinOption = 0;
    qint64 nMaxOption = 0;
    // Days of validity chosen in the vote editor.
    qint64 nVoteDeadline = 0;
    // 1 picture vote, 2 text vote.
    qint64 nContentType = 0;
    // Voting has closed.
    bool bOverdue = false;
};

} // namespace kerav
