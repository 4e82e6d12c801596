/*
 * Defines the logging category under which the contacts refresh reports its failures.
 */
#include "people/Log.h"

namespace kerav {
Q_LOGGING_CATEGORY(lcPeople, "kerav.people")
}
