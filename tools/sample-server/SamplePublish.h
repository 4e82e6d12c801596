#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// Publishing: a new share or vote share, a question and an answer enter the
// records, so that the lists and details show them.
test::HttpReply publishShare(ActionContext &c);
test::HttpReply saveQuestion(ActionContext &c);
test::HttpReply saveAnswer(ActionContext &c);

} // namespace kerav::sample
