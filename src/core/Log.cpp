/*
 * Defines lcCore, the logging category whose messages carry the name kerav.core.
 */
#include "core/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcCore, "kerav.core")
}
