/*
 * Defines the lcNet logging category, which logging rules address as "kerav.net".
 */
#include "net/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcNet, "kerav.net")
}
