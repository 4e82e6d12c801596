/*
 * Declares the logging category that the analytics sources share for their messages.
 */
#pragma once

#include <QLoggingCategory>

namespace kerav {
Q_DECLARE_LOGGING_CATEGORY(lcAnalytics)
}
