// Notice names and route keys are written once, in their owner's header:
// a second spelling is where a typo makes a notice nobody hears or a
// parameter nobody reads.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

// The build defines the folder. It has to come without a slash at its end, because relative() cuts
// off one character more than its length.
const QString kRoot = QStringLiteral(KERAV_SOURCE_DIR);

// Expects a path below kRoot: with a root of "/a", "/a/src/x.h" becomes "src/x.h".
QString relative(const QString &path)
{
    return path.mid(kRoot.size() + 1);
}

// Full paths of the files that match, subfolders included. A folder that does not exist adds
// nothing and raises no error, which is why the tests also check how much was found.
QStringList files(const QStringList &folders, const QStringList &patterns)
{
    QStringList out;
    for (const QString &folder : folders) {
        QDirIterator it(kRoot + QLatin1Char('/') + folder, patterns, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
    }
    // QDirIterator promises no order; sorting keeps the failure messages the same from run to run.
    out.sort();
    return out;
}

// A file that cannot be opened gives no lines, just as if there were nothing in it to find.
QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The line without its trailing comment (a "//" outside a string).
QString code(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Skips the escaped character, so that \" does not end the string.
        if (quoted && c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && line.mid(i, 2) == QLatin1String("//"))
            return line.left(i);
    }
    return line;
}

// One place where a value is spelled, kept for the failure messages.
struct Constant
{
    QString name; // as code writes it, e.g. "ChatNotices::kRefreshChatList"
    QString where;
};

// Value -> the constants that spell it, from headers of
// `inline constexpr QLatin1StringView name{"value"};` lines.
QHash<QString, QList<Constant>> constantsIn(const QStringList &headers)
{
    // Captures the inner namespace: "namespace kerav::ChatNotices {" makes the prefix
    // "ChatNotices::".
    static const QRegularExpression space(QStringLiteral(R"(^namespace kerav::(\w+) \{)"));
    // Group 1 is the constant's name and group 2 its value. The declaration has to stand on one
    // line, since the headers are read line by line.
    static const QRegularExpression constant(QStringLiteral(R"re(QLatin1StringView (\w+)\{"([^"]+)"\};)re"));
    QHash<QString, QList<Constant>> out;
    for (const QString &header : headers) {
        // Starts empty for each header, so that a namespace does not carry over from the file
        // before.
        QString prefix;
        int number = 0;
        for (const QString &line : lines(header)) {
            ++number;
            if (const auto m = space.match(line); m.hasMatch())
                prefix = m.captured(1) + QLatin1String("::");
            // Appends instead of replacing: a value spelled twice ends up with two constants,
            // which is what EachNoticeHasOneConstant looks for.
            if (const auto m = constant.match(line); m.hasMatch())
                out[m.captured(2)] << Constant{prefix + m.captured(1),
                                               relative(header) + QLatin1Char(':') + QString::number(number)};
        }
    }
    return out;
}

// Every "value" written as a literal in the code of `sources`.
QStringList literalsOf(const QHash<QString, QList<Constant>> &constants, const QStringList &sources)
{
    // Matches a whole literal, taking a backslash together with the character after it, so "a\"b"
    // is one literal and not two. The captured text keeps its backslashes.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList found;
    for (const QString &path : sources) {
        int number = 0;
        for (const QString &line : lines(path)) {
            ++number;
            auto it = literal.globalMatch(code(line));
            while (it.hasNext()) {
                const QString value = it.next().captured(1);
                // The whole literal has to equal a value; one that merely contains it is no hit.
                // Value and name are filled in by a single arg() call, so a percent sign in the
                // value is not taken for a place marker.
                if (constants.contains(value))
                    found << QStringLiteral("%1:%2 writes \"%3\" (%4)")
                                 .arg(relative(path))
                                 .arg(number)
                                 .arg(value, constants.value(value).first().name);
            }
        }
    }
    return found;
}

// One finding per line, as a std::string, which gtest prints as readable text.
std::string joined(const QStringList &list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

// The star also matches nothing, so a header named just Notices.h is taken too.
QStringList noticeHeaders()
{
    return files({QStringLiteral("src")}, {QStringLiteral("*Notices.h")});
}

TEST(NamedNoticesTest, EachNoticeHasOneConstant)
{
    const auto constants = constantsIn(noticeHeaders());
    // With no constants the loop below would find no doubles and the test would pass without
    // having checked anything.
    ASSERT_GT(constants.size(), 30) << "the notice headers were not read";
    QStringList twice;
    // The map is keyed by value, so two constants count as doubles when their texts are equal,
    // even if their names or headers differ.
    for (auto it = constants.cbegin(); it != constants.cend(); ++it)
        if (it.value().size() > 1)
            for (const Constant &c : it.value())
                twice << QStringLiteral("\"%1\" is %2 at %3").arg(it.key(), c.name, c.where);
    EXPECT_TRUE(twice.isEmpty()) << joined(twice);
}

TEST(NamedNoticesTest, NoNoticeIsSpelledOutsideItsHeader)
{
    // Both lists come from files() and hold full paths, so contains() can sort the headers out by
    // plain comparison.
    const QStringList headers = noticeHeaders();
    QStringList sources;
    for (const QString &path :
         files({QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("tools")},
               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}))
        if (!headers.contains(path))
            sources << path;
    ASSERT_GT(sources.size(), 500);
    const QStringList found = literalsOf(constantsIn(headers), sources);
    EXPECT_TRUE(found.isEmpty()) << joined(found);
}

// The calls of the bus in `text` (a file's lines) that name their notice by
// a literal, whose name then has no constant at all: "where:line".
QStringList literalNoticeCalls(const QString &where, const QStringList &text)
{
    // The notice is the first argument of postNotification, addObserver and observerCount but the
    // second of removeObserver, whose first argument is passed over up to the comma. Then come an
    // optional string wrapper, an optional u prefix and the opening quote. The gaps may hold line
    // breaks, so a call split over lines is found too.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:(?:postNotification|addObserver|observerCount)\s*\(|removeObserver\s*\([^,()]*,)\s*)re"
        R"re((?:QStringLiteral|QLatin1String(?:View)?|QString(?:::fromLatin1|::fromUtf8)?)?\s*\(?\s*u?")re"));
    // This list hides the function code(), hence the :: in the loop. Comments are cut off before
    // the lines are joined, while each still ends with its line, and the number of lines stays the
    // same.
    QStringList code;
    for (const QString &line : text)
        code << ::code(line);
    const QString joined = code.join(QLatin1Char('\n'));
    QStringList found;
    for (auto it = call.globalMatch(joined); it.hasNext();) {
        const auto m = it.next();
        found << where + QLatin1Char(':') +
                     QString::number(joined.left(m.capturedEnd()).count(QLatin1Char('\n')) + 1);
    }
    return found;
}

// First tries the pattern on small texts with known answers, since a pattern that matched nothing
// would let the search through the sources pass.
TEST(NamedNoticesTest, NoNoticeIsNamedByALiteral)
{
    struct Case
    {
        const char *text;
        QStringList found;
    };
    const Case cases[] = {
        {"center.postNotification(QStringLiteral(\"kNew\"));", {"t:1"}},
        {"NotificationCenter::defaultCenter().addObserver(\n    QLatin1String(\"kNew\"), this, [] {});",
         {"t:2"}},
        {"center.removeObserver(this, QStringLiteral(\"kNew\"));", {"t:1"}},
        {"center.postNotification(u\"kNew\"_s);", {"t:1"}},
        {"center.postNotification(ChatNotices::kRefreshChatList);\ncenter.removeObserver(this);", {}},
        {"// center.postNotification(QStringLiteral(\"kOld\"));", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(literalNoticeCalls(QStringLiteral("t"), QString::fromUtf8(c.text).split(QLatin1Char('\n'))),
                  c.found)
            << c.text;

    QStringList found;
    for (const QString &path :
         files({QStringLiteral("src")}, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}))
        found << literalNoticeCalls(relative(path), lines(path));
    EXPECT_TRUE(found.isEmpty()) << joined(found);
}

// The routes write the parameter maps and the registrations read them, by
// the keys' names only.
TEST(NamedNoticesTest, RouteParametersAreReadAndWrittenByKey)
{
    const QString keys = kRoot + QStringLiteral("/src/ui/screens/RouteKeys.h");
    const auto constants = constantsIn({keys});
    ASSERT_GT(constants.size(), 20) << "the route keys were not read";
    // Registrations live in the files named *Module.cpp. Routes.cpp does not fit that pattern and
    // is added by its path.
    QStringList sources = files({QStringLiteral("src")}, {QStringLiteral("*Module.cpp")});
    sources << kRoot + QStringLiteral("/src/ui/screens/Routes.cpp");
    const QStringList found = literalsOf(constants, sources);
    EXPECT_TRUE(found.isEmpty()) << joined(found);
}

} // namespace
