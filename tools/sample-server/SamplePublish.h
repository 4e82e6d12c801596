#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// Publishing: a new share or vote share, a question and an answer enter the
// records, so that the lists and details show them.
http::HttpReply publishShare(ActionContext &c);
http::HttpReply saveQuestion(ActionContext &c);
http::HttpReply saveAnswer(ActionContext &c);

} // namespace kerav::sample
