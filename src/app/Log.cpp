/*
 * Defines the logging category lcApp, switched by logging rules under the name "kerav.app".
 */
#include "app/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcApp, "kerav.app")
}
