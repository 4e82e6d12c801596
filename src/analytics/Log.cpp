/*
 * Defines the logging category once, under the name that logging filter rules match.
 */
#include "analytics/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcAnalytics, "kerav.analytics")
}
