/*
 * Defines the lcPublish logging category, whose output can be filtered by the name kerav.publish.
 */
#include "publish/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcPublish, "kerav.publish")
}
