#pragma once

#include "net/ServerReturnInfo.h"

#include <QLatin1StringView>
#include <QString>
#include <QVariant>

#include <functional>

namespace kerav {

// Writes on their way, by key, known across the screens that send them: a
// form opened again while its write travels keeps its button off until the
// answer. A family of writes is named by the notice its changes are posted
// as, whose object tells the key, whether the write began or ended, and an
// end's success (read with isAbout and endOf).
//
//   constexpr WritesInFlight kBookings{MeetingNotices::kReservationEnded};
//   send(..., kBookings.out(key, block.afterwards(...)));
class WritesInFlight
{
public:
    // Which changes are posted: only the ends, or the begins too.
    enum class Tell { End, BeginAndEnd };

    constexpr explicit WritesInFlight(QLatin1StringView notice, Tell tell = Tell::End)
        : m_notice(notice), m_tell(tell)
    {}

    // The write of block, marked as a write of key on its way from now: its
    // answer unmarks it and posts its end with its success, after what the
    // block was given to do afterwards, whatever became of the screen that
    // sent it; a write not sent (the same as one out) unmarks it silently.
    // A key stays marked while any of its writes is out. Keys are the
    // signed-in account's: the same key of another account is another.
    WriteBlock out(const QString &key, WriteBlock block) const;
    bool contains(const QString &key) const;
    // The notice the family's changes are posted as.
    constexpr QLatin1StringView notice() const { return m_notice; }

    // Whether a notice's object is about key (a begin or an end).
    static bool isAbout(const QVariant &object, const QString &key);
    // Whether it is the end of a write of key, and then its success.
    static bool endOf(const QVariant &object, const QString &key, bool *success);

private:
    QLatin1StringView m_notice;
    Tell m_tell;
};

} // namespace kerav
