/*
 * Defines the logging category lcUi under the name "kerav.ui".
 */
#include "ui/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcUi, "kerav.ui")
}
