#include "meeting/MeetingModule.h"

#include "meeting/BookingRecordViewController.h"
#include "meeting/MeetingBookingViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void MeetingModule::registerScreens()
{
    const QString module = QStringLiteral("MeetingBooking");
    ScreenRegistry::add(module, QStringLiteral("MeetingBookingViewController"),
                        [] { return new MeetingBookingViewController; });
    ScreenRegistry::add(module, QStringLiteral("BookingRecordViewController"),
                        [] { return new BookingRecordViewController; });
    Routes::addPlaceholders();
}

} // namespace kerav
