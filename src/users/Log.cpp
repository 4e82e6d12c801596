/*
 * Defines the lcUsers logging category under the name "kerav.users".
 */
#include "users/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcUsers, "kerav.users")
}
