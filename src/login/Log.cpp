/*
 * Defines the logging category under which the login code writes its warnings.
 */
#include "login/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcLogin, "kerav.login")
}
