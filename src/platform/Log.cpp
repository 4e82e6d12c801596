/*
 * Defines the logging category that filter rules match as "kerav.platform".
 */
#include "platform/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcPlatform, "kerav.platform")
}
