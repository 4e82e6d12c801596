/*
 * Registers the booking screens under their identifiers and then has Routes add its placeholders.
 */
#include "meeting/MeetingModule.h"

#include "meeting/records/BookingRecordViewController.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void MeetingModule::registerScreens()
{
    const QString module = QStringLiteral("MeetingBooking");
    // The registry gets a function, not a screen: each call makes a new one without a parent,
    // which the caller has to take over.
    ScreenRegistry::add(module, QStringLiteral("MeetingBookingViewController"),
                        [] { return new MeetingBookingViewController; });
    ScreenRegistry::add(module, QStringLiteral("BookingRecordViewController"),
                        [] { return new BookingRecordViewController; });
    Routes::addPlaceholders();
}

} // namespace kerav
