#pragma once

#include <QString>

namespace kerav {

// One option of a vote.
class VoteOptionVo
{
public:
    qint64 nOptionId = 0;
    QString strOptionName = QStringLiteral("");
    // Names of the people who chose it.
    QString strVoterName;
    qint64 nCount = 0;
    // The current user chose it.
    bool bAlreadyVote = false;
    // A whole web address when read, a local path while being composed.
    QString strImage;
    // 1 while ticked on the detail page before the vote is sent.
    qint64 nSelected = 0;
    // Its voters' names are unfolded in the message view.
    bool bExpansion = false;
};

} // namespace kerav
