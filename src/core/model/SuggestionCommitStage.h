#pragma once

#include <QtGlobal>

namespace kerav {

// What one update of a suggestion carries (SuggestionVo::nCommitStatus). Any
// other value sends the id and the version alone.
enum class SuggestionCommitStage : qint64 {
    // The applicant's edit of a returned suggestion.
    Apply = 0,
    FirstEvaluation = 1,
    Review = 2,
    Implement = 3,
    Verify = 4,
    SubcompanyReward = 5,
    HeadOfficeReward = 6,
};

} // namespace kerav
