#include "points/Log.h"

// Debug lines (a bet as sent) stay off unless logging rules turn them on.
Q_LOGGING_CATEGORY(lcPoints, "kerav.points", QtInfoMsg)
