/*
 * Defines the logging category the video code writes its warnings to.
 */
#include "video/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcVideo, "kerav.video")
}
