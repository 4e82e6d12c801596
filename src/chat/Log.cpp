/*
 * Defines the chat code's logging category, named kerav.chat.
 */
#include "chat/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcChat, "kerav.chat")
}
