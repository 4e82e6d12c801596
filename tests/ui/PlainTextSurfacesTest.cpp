// Text from outside shows as written on the surfaces that would read it as
// markup (tooltips, "what's this") or as shortcut marks (menu entries): those
// take a literal or pass through PlainText, as this scan of src/ checks.
#include "platform/ui/PlainText.h"
#include "support/SourceScan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kRoot = QStringLiteral(KERAV_SOURCE_DIR);

// The surfaces and which argument is their text.
struct Surface
{
    const char *call;
    int textArgument;
};
const Surface kSurfaces[] = {
    {"setToolTip", 0},      {"setWhatsThis", 0},   {"setTabToolTip", 1},
    {"setTabWhatsThis", 1}, {"setWindowTitle", 0}, {"showText", 1},
    {"addAction", 0},       {"QAction", 0},        {"setProperty", 1},
};

// A property set by name is a surface when it names one.
bool namesSurface(const QString &name)
{
    static const QRegularExpression surface(QStringLiteral(R"re("(toolTip|whatsThis|windowTitle)")re"));
    return surface.match(name).hasMatch();
}

bool isLiteral(const QString &arg)
{
    static const QRegularExpression literal(QStringLiteral(R"(^(u?"([^"\\]|\\.)*"\s*)+$)"));
    return literal.match(arg).hasMatch();
}

// Whether the whole argument is a literal, a literal's wrapper (tr() and
// the Latin-1 strings of a literal, not of a name) or one PlainText call: a
// literal joined to other text, or given other text through arg(), is not.
bool isPlainArgument(const QString &arg)
{
    if (isLiteral(arg))
        return true;
    static const QRegularExpression call(QStringLiteral(
        R"(^(QStringLiteral|QLatin1String(View)?|tr|PlainText::forToolTip|PlainText::forMenu)\s*\()"));
    const auto m = call.match(arg);
    if (!m.hasMatch())
        return false;
    qsizetype end = -1;
    const QStringList inner = callArguments(arg, m.capturedEnd() - 1, &end);
    if (end != arg.size() - 1)
        return false;
    return m.captured(1).startsWith(QLatin1String("PlainText::")) ||
           (!inner.isEmpty() && isLiteral(inner.first()));
}

// An action's icon comes before its text; a line edit's action is an icon
// and a place, with no text.
bool isIcon(const QString &arg)
{
    return arg.startsWith(QLatin1String("QIcon(")) ||
           arg.contains(QLatin1String("icon"), Qt::CaseInsensitive);
}

// "line: call(arguments)" for each surface given text that may come from
// outside.
QStringList findings(const QString &source)
{
    QStringList out;
    for (const Surface &surface : kSurfaces) {
        const QRegularExpression at(QStringLiteral(R"(\b%1\s*\()").arg(QLatin1String(surface.call)));
        for (auto it = at.globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            const QStringList args = callArguments(source, m.capturedEnd() - 1);
            if (args.size() <= surface.textArgument || args.at(surface.textArgument).isEmpty())
                continue; // a getter or a declaration's empty list
            if (qstrcmp(surface.call, "setProperty") == 0 && !namesSurface(args.first()))
                continue;
            int index = surface.textArgument;
            const bool action =
                qstrcmp(surface.call, "addAction") == 0 || qstrcmp(surface.call, "QAction") == 0;
            if (action && isIcon(args.at(index))) {
                if (args.size() <= index + 1 || args.at(index + 1).startsWith(QLatin1String("QLineEdit::")))
                    continue;
                ++index;
            }
            const QString arg = args.at(index);
            // Declarations name a type first ("const QString &text").
            if (arg.contains(QLatin1String("QString &")) || arg.startsWith(QLatin1String("const ")))
                continue;
            if (isPlainArgument(arg))
                continue;
            const qsizetype line = source.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
            out << QStringLiteral("%1: %2(%3)").arg(line).arg(QLatin1String(surface.call), args.join(u", "));
        }
    }
    return out;
}

} // namespace

TEST(PlainTextSurfaces, ScanFindsTextThatMayBeMarkup)
{
    const struct
    {
        const char *source;
        bool found;
    } cases[] = {
        {"lblTitle->setToolTip(name);", true},
        {"lblTitle->setToolTip(\n    job->strName);", true},
        {"w->setWhatsThis(album->albumFolderName);", true},
        {"tabs->setTabToolTip(0, title);", true},
        {"QToolTip::showText(pos, user->strName, this);", true},
        {"menu->addAction(name, this, &X::y);", true},
        {"window->setWindowTitle(m_title);", true},
        {"m_take->setToolTip(QStringLiteral(\"拍照\"));", false},
        {"lblTitle->setToolTip(PlainText::forToolTip(name));", false},
        {"menu->addAction(PlainText::forMenu(name), this, &X::y);", false},
        {"m_menu->addAction(QStringLiteral(\"复制\"), this, &X::copy);", false},
        {"field->addAction(QIcon(SkinManage::imageNamed(n)), QLineEdit::LeadingPosition);", false},
        {"w->setToolTip(QStringLiteral(\"标题: \") + text);", true},
        {"w->setToolTip(QStringLiteral(\"%1 人\").arg(name));", true},
        {"w->setToolTip(tr(\"t\") + text);", true},
        {"w->setToolTip(\"a \\\" b\" + name);", true},
        {"auto *a = new QAction(text, this);", true},
        {"auto *a = new QAction(QIcon(path), user->strName, this);", true},
        {"menu->addAction(icon, name);", true},
        {"auto *a = new QAction(QStringLiteral(\"复制\"), this);", false},
        {"auto *a = new QAction(QIcon(path), PlainText::forMenu(name), this);", false},
        {"w->setToolTip(tr(\"a, b\"));", false},
        {"w->setToolTip(tr(name));", true},
        {"w->setToolTip(QLatin1String(name));", true},
        {"w->setToolTip(QLatin1StringView(job->strName.toLatin1()));", true},
        {"w->setToolTip(QLatin1String(\"take\"));", false},
        {"w->setToolTip(\"a \\\" b\" \"c\");", false},
        {"QString toolTip() const;", false},
        {"void setToolTip(const QString &text);", false},
        {"w->setProperty(\"toolTip\", name);", true},
        {"w->setProperty(\"whatsThis\", QVariant(job->strName));", true},
        {"w->setProperty(\"toolTip\", QStringLiteral(\"拍照\"));", false},
        {"w->setProperty(\"rowId\", name);", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!findings(QString::fromUtf8(c.source)).isEmpty(), c.found) << c.source;
}

TEST(PlainTextSurfaces, SourcesShowOutsideTextPlain)
{
    QStringList all;
    QDirIterator it(kRoot + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        // Most files name no surface: they are not read further.
        if (std::none_of(std::begin(kSurfaces), std::end(kSurfaces),
                         [&bytes](const Surface &surface) { return bytes.contains(surface.call); }))
            continue;
        for (const QString &finding : findings(withoutComments(QString::fromUtf8(bytes))))
            all << path.mid(kRoot.size() + 1) + QLatin1Char(':') + finding;
    }
    EXPECT_TRUE(all.isEmpty()) << all.join(QLatin1Char('\n')).toStdString();
}

TEST(PlainTextSurfaces, TooltipAndMenuTextShowAsWritten)
{
    const QString texts[] = {
        QStringLiteral("李四"),
        QStringLiteral("李四<img src=\"/dev/zero\">"),
        QStringLiteral("<b>bold</b> & <i>"),
        QStringLiteral("a &amp; b"),
        QStringLiteral("<p>two\nlines</p>  spaced"),
        QString(),
    };
    for (const QString &text : texts) {
        const QString tip = PlainText::forToolTip(text);
        // What a tooltip draws: rich text when it looks like markup.
        QString shown = tip;
        if (Qt::mightBeRichText(tip)) {
            QTextDocument document;
            document.setHtml(tip);
            shown = document.toPlainText();
        }
        EXPECT_EQ(
            shown.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::Nbsp, QLatin1Char(' ')),
            text)
            << text.toStdString();
    }
    EXPECT_EQ(PlainText::forMenu(QStringLiteral("A&B && C")), QStringLiteral("A&&B &&&& C"));
}
