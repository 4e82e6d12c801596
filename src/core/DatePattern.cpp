/*
 * Turns date-times into text and text back into date-times, both driven by the token list a
 * pattern is split into. Formatting appends the text of each token in turn. Parsing walks the
 * tokens with a position in the input and collects field values over 1970-01-01 defaults.
 * Two-digit years and twelve-hour values are settled after that walk, since they depend on today's
 * date or on a second field, and only then is the date-time built.
 */
#include "core/DatePattern.h"

#include <QList>
#include <QLocale>
#include <QTimeZone>

namespace kerav {

namespace {
// One piece of a pattern: a run of the same letter with its length, or literal text with a null
// letter.
struct Token
{
    QChar letter; // null for literal text
    int count = 0;
    QString literal;
};

// Splits a pattern into letter runs and literals, so "yyyy-MM" gives four y, a "-" and two M. A
// quote that is never closed takes the rest of the pattern as literal text.
QList<Token> tokenize(const QString &pattern)
{
    QList<Token> tokens;
    auto addLiteral = [&tokens](const QString &text) {
        // Neighbouring literals join, so two literal tokens never stand side by side.
        if (!tokens.isEmpty() && tokens.last().letter.isNull())
            tokens.last().literal += text;
        else
            tokens.append(Token{QChar(), 0, text});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                addLiteral(QStringLiteral("'"));
                i += 2;
                continue;
            }
            QString text;
            ++i;
            while (i < pattern.size()) {
                if (pattern.at(i) == QLatin1Char('\'')) {
                    // Inside quotes a doubled quote is one apostrophe and does not end the
                    // literal: 'o''clock' gives o'clock.
                    if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern.at(i++);
            }
            addLiteral(text);
            continue;
        }
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            int count = 0;
            while (i < pattern.size() && pattern.at(i) == c) {
                ++count;
                ++i;
            }
            tokens.append(Token{c, count, QString()});
            continue;
        }
        addLiteral(QString(c));
        ++i;
    }
    return tokens;
}

QString padded(qint64 value, int width)
{
    // The width is a minimum: 7 at width 2 gives "07", while 2024 at width 1 stays whole.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Nine digits keep the int casts in parse() from overflowing, as 999,999,999 is below the int
// limit.
constexpr int kMaxFieldDigits = 9;

bool isNumericField(QChar letter)
{
    return QStringView(u"yMdHhmsS").contains(letter);
}
} // namespace

QString DatePattern::format(const QDateTime &dateTime, const QString &pattern)
{
    if (!dateTime.isValid())
        return QString();
    const QDateTime local = dateTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const QLocale locale;
    QString out;
    for (const Token &t : tokenize(pattern)) {
        if (t.letter.isNull()) {
            out += t.literal;
            continue;
        }
        switch (t.letter.unicode()) {
        case 'y':
            out += t.count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), t.count);
            break;
        case 'M':
            if (t.count >= 4)
                out += locale.monthName(date.month(), QLocale::LongFormat);
            else if (t.count == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += padded(date.month(), t.count);
            break;
        case 'd':
            out += padded(date.day(), t.count);
            break;
        case 'H':
            out += padded(time.hour(), t.count);
            break;
        case 'h': {
            // Hours 0 and 12 both show as 12.
            const int h = time.hour() % 12;
            out += padded(h == 0 ? 12 : h, t.count);
            break;
        }
        case 'm':
            out += padded(time.minute(), t.count);
            break;
        case 's':
            out += padded(time.second(), t.count);
            break;
        case 'S': {
            QString ms = padded(time.msec(), 3);
            // Fractions are cut, not rounded, and filled up on the right: 7 ms is "007", so S
            // gives "0" and SSSSS gives "00700".
            out += t.count <= 3 ? ms.left(t.count) : ms + QString(t.count - 3, QLatin1Char('0'));
            break;
        }
        case 'a':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'E':
            out +=
                locale.dayName(date.dayOfWeek(), t.count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
            break;
        default:
            out += QString(t.count, t.letter);
            break;
        }
    }
    return out;
}

QDateTime DatePattern::parse(const QString &text, const QString &pattern)
{
    const QList<Token> tokens = tokenize(pattern);
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
    // Stays -1 until an h field is read, which tells a pattern without h from one whose value is
    // 0.
    int hour12 = -1;
    bool pm = false;
    bool twoDigitYear = false;
    qsizetype pos = 0;

    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens.at(k);
        if (t.letter.isNull()) {
            if (!QStringView(text).mid(pos).startsWith(t.literal))
                return QDateTime();
            pos += t.literal.size();
            continue;
        }
        if (t.letter == QLatin1Char('a')) {
            const QStringView rest = QStringView(text).mid(pos);
            if (rest.startsWith(u"AM", Qt::CaseInsensitive) || rest.startsWith(u"PM", Qt::CaseInsensitive)) {
                pm = rest.at(0).toUpper() == QLatin1Char('P');
                pos += 2;
            } else if (rest.startsWith(u"上午") || rest.startsWith(u"下午")) {
                pm = rest.startsWith(u"下午");
                pos += 2;
            } else {
                return QDateTime();
            }
            continue;
        }
        // Weekday names and unknown letters can be printed but not read back.
        if (!isNumericField(t.letter))
            return QDateTime();
        if (t.letter == QLatin1Char('M') && t.count > 2)
            return QDateTime();
        // Fields that abut another number have their pattern's width; others
        // take the digits there are.
        const bool abutting = k + 1 < tokens.size() && isNumericField(tokens.at(k + 1).letter);
        int maxDigits = t.letter == QLatin1Char('y')   ? qMax(t.count, 4)
                        : t.letter == QLatin1Char('S') ? qMax(t.count, 3)
                                                       : 2;
        // For "Hmm" and "930" this makes H take only the 9 and leaves 30 for mm; the usual two
        // digits would take 93.
        if (abutting)
            maxDigits = qMax(t.count, 1);
        // No field holds more digits than an int does; a longer run does not
        // spell a date.
        maxDigits = qMin(maxDigits, kMaxFieldDigits);
        qsizetype digits = 0;
        qint64 value = 0;
        while (digits < maxDigits && pos < text.size() && text.at(pos) >= QLatin1Char('0') &&
               text.at(pos) <= QLatin1Char('9')) {
            value = value * 10 + (text.at(pos).unicode() - '0');
            ++pos;
            ++digits;
        }
        // A field that abuts the next must fill its width, since a short one would shift the
        // digits after it; standing alone, MM also takes "3".
        if (digits == 0 || (abutting && digits < t.count))
            return QDateTime();
        switch (t.letter.unicode()) {
        case 'y':
            year = int(value);
            // Where nothing abuts, yy accepts up to four digits, and a year such as 2024 is then
            // taken as written.
            twoDigitYear = t.count == 2 && digits <= 2;
            break;
        case 'M':
            month = int(value);
            break;
        case 'd':
            day = int(value);
            break;
        case 'H':
            hour = int(value);
            break;
        case 'h':
            hour12 = int(value);
            break;
        case 'm':
            minute = int(value);
            break;
        case 's':
            second = int(value);
            break;
        case 'S': {
            // Each digit read moves the point one place, so "5" is 500 ms and "050" is 50 ms.
            double fraction = double(value);
            for (qsizetype i = 0; i < digits; ++i)
                fraction /= 10;
            // "9996" would round to 1000, which QTime refuses, so the result is held at 999.
            msec = qMin(999, int(fraction * 1000 + 0.5));
            break;
        }
        }
    }
    if (pos != text.size())
        return QDateTime();
    if (twoDigitYear) {
        // Two-digit years fall within 80 years before and 20 after today.
        const int now = QDate::currentDate().year();
        // With today in 2024, 30 becomes 2030 and stays, while 60 becomes 2060 and falls back to
        // 1960.
        year += (now / 100) * 100;
        if (year > now + 20)
            year -= 100;
        else if (year <= now - 80)
            year += 100;
    }
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12)
            return QDateTime();
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15. An h field replaces what H gave, and an
        // AM/PM mark without h changes nothing.
        hour = hour12 % 12 + (pm ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    const QDateTime result(date, time);
    return result.isValid() ? result : QDateTime();
}

} // namespace kerav
