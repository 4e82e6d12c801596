/*
 * Checks the day and night skins: which one is applied and stored, how colours are looked up in
 * the table of the current skin, and how the table text is parsed. The fixture can replace the
 * shipped tables by two small ones in a temporary folder and afterwards restores the static state
 * of SkinManage. A second group reads the program's own sources, collects the colour keys they
 * name and requires a value for them in both shipped tables. That works only for keys written
 * whole, so another scan looks for keys put together from pieces.
 */
#include "core/skin/SkinManage.h"
#include "core/skin/SkinConfigTable.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ImageRegistry.h"
#include "support/SourceScan.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// The user default under which the skin number is stored; the tests read and write it directly,
// past SkinManage.
const QString kSkinKey = QStringLiteral("CurrentDayNightSkin");

void writeSkinFile(const QString &path, const QString &text)
{
    // The night table lies in a subfolder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when f goes out of scope, so it is complete once this helper
    // returns.
    f.write(text.toUtf8());
}

class SkinManageTest : public ::testing::Test
{
protected:
    // Skin and bundle root are static and would reach the next test. This runs before the
    // fixture's members are destroyed, so the root no longer points to the temporary folder when
    // that is deleted.
    void TearDown() override
    {
        SkinManage::setCurrentSkin(0);
        SkinManage::setBundleRoot(QStringLiteral(":/skin"));
    }

    // A bundle folder with its own day and night tables.
    void useFixtureTables()
    {
        // "Three" and "Five" have the wrong number of parts, and only "Both" also appears in the
        // night table.
        writeSkinFile(m_dir.filePath("SkinConfig.strings"), QStringLiteral(R"(
/* day */
"Half" = "12,34,56,0.5";
"Three" = "1,2,3";
"Five" = "1,2,3,4,5";
"Both" = "10,20,30,1"; // trailing comment
)"));
        writeSkinFile(m_dir.filePath("skin_night/SkinConfig.strings"),
                      QStringLiteral(R"("Both" = "200,210,220,1";)"));
        // The root changes only after both files are written, so the tables are complete whenever
        // they are read.
        SkinManage::setBundleRoot(m_dir.path());
    }

    QTemporaryDir m_dir;
};

// Only 1 selects night; another number is applied as 0 but stored as given, so 5 gives skin 0 and
// a stored 5.
TEST_F(SkinManageTest, SetCurrentSkinKeepsOnlyDayOrNightButStoresTheNumber)
{
    struct Case
    {
        int given;
        int applied;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 0}, Case{2, 0}, Case{-1, 0}}) {
        SkinManage::setCurrentSkin(c.given);
        EXPECT_EQ(SkinManage::getCurrentSkin(), c.applied) << c.given;
        EXPECT_EQ(UserDefaults::integerForKey(kSkinKey), c.given) << c.given;
    }
}

TEST_F(SkinManageTest, LaunchAppliesTheStoredSkin)
{
    // Starting from night makes the 0 below meaningful: it must come from the launch, not from a
    // skin that was day all along.
    SkinManage::setCurrentSkin(1);
    UserDefaults::removeObjectForKey(kSkinKey);
    SkinManage::initSkinSetting();
    EXPECT_EQ(SkinManage::getCurrentSkin(), 0) << "nothing stored means day";

    // Writing the default directly leaves the current skin alone, so the change must come from
    // initSkinSetting.
    UserDefaults::setInteger(1, kSkinKey);
    SkinManage::initSkinSetting();
    EXPECT_EQ(SkinManage::getCurrentSkin(), 1);

    UserDefaults::setInteger(5, kSkinKey);
    SkinManage::initSkinSetting();
    EXPECT_EQ(SkinManage::getCurrentSkin(), 0);
    EXPECT_EQ(UserDefaults::integerForKey(kSkinKey), 5) << "5 stays stored until the next change";
}

TEST_F(SkinManageTest, ColourLookups)
{
    useFixtureTables();
    const QColor half = SkinManage::colorNamed("Half");
    ASSERT_TRUE(half.isValid());
    EXPECT_EQ(half.red(), 12);
    EXPECT_EQ(half.green(), 34);
    EXPECT_EQ(half.blue(), 56);
    // QColor keeps alpha as an integer, so 0.5 comes back only approximately.
    EXPECT_NEAR(half.alphaF(), 0.5, 0.01);

    EXPECT_FALSE(SkinManage::colorNamed("Missing").isValid());
    // A colour needs exactly four parts; three or five give an invalid one, just like an unknown
    // or empty key.
    EXPECT_FALSE(SkinManage::colorNamed("Three").isValid());
    EXPECT_FALSE(SkinManage::colorNamed("Five").isValid());
    EXPECT_FALSE(SkinManage::colorNamed("").isValid());
    EXPECT_EQ(SkinManage::colorNamed("Both"), QColor(10, 20, 30));
}

TEST_F(SkinManageTest, NightColoursComeFromTheNightTable)
{
    useFixtureTables();
    SkinManage::setCurrentSkin(1);
    EXPECT_EQ(SkinManage::colorNamed("Both"), QColor(200, 210, 220));
    // There is no fallback to the day table, so a key left out at night gives an invalid colour.
    EXPECT_FALSE(SkinManage::colorNamed("Half").isValid()) << "the night table lacks it";
    SkinManage::setCurrentSkin(0);
    // Switching back must bring the day value again, so a table kept from the night skin would
    // fail here.
    EXPECT_EQ(SkinManage::colorNamed("Both"), QColor(10, 20, 30));
}

TEST_F(SkinManageTest, SkinColourFollowsTheSkin)
{
    SkinManage::setCurrentSkin(0);
    EXPECT_EQ(SkinManage::skinColor(), QColor(239, 111, 88));
    SkinManage::setCurrentSkin(1);
    EXPECT_EQ(SkinManage::skinColor(), QColor(27, 32, 43));
    // 3 is applied as day, hence the day colour again.
    SkinManage::setCurrentSkin(3);
    EXPECT_EQ(SkinManage::skinColor(), QColor(239, 111, 88));
}

TEST_F(SkinManageTest, ShippedTablesCoverTheSharedKeysInBothSkins)
{
    const SkinConfigTable day = SkinConfigTable::load(":/skin/SkinConfig.strings");
    const SkinConfigTable night = SkinConfigTable::load(":/skin/skin_night/SkinConfig.strings");
    ASSERT_FALSE(day.isEmpty());
    ASSERT_FALSE(night.isEmpty());
    QStringList dayKeys = day.keys();
    QStringList nightKeys = night.keys();
    // Sorted so that the comparison covers the keys and not their order in the files.
    dayKeys.sort();
    nightKeys.sort();
    EXPECT_EQ(dayKeys, nightKeys) << "every key needs a value in both skins";
    for (const QString &key : dayKeys) {
        // An absent key comes back as its own text, which does not have four parts, so it would
        // fail here as well.
        EXPECT_TRUE(SkinConfigTable::colorFromText(day.localizedString(key)).isValid()) << key.toStdString();
        EXPECT_TRUE(SkinConfigTable::colorFromText(night.localizedString(key)).isValid())
            << key.toStdString();
    }
    // The comparison above would not notice a key dropped from both tables; this list does.
    for (const char *key :
         {"Page_BK_Color", "Function_BK_Color", "Wire_Frame_Color", "Menu_Title_Color",
          "Table_Selected_Color", "Tab_Item_Color", "Tab_Item_Color_H", "Theme_Color", "Nav_Bar_Title_Color",
          "Nav_Btn_Tint_Color", "Nav_Btn_Color", "NoSearch_Text_Color", "Share_Swipe_Title",
          "Share_Swipe_Title_H", "other_other_color"})
        EXPECT_TRUE(dayKeys.contains(QLatin1String(key))) << key;
}

namespace {

// The colour keys a source names: a literal shaped as one ("..._Color",
// "..._Colour", "..._Color_H"), wherever it stands (a key kept in a variable
// first too), and every literal given as the key of a lookup.
QStringList namedColourKeys(const QString &source)
{
    // At least one part and an underscore must precede the colour word: "Page_BK_Color" matches,
    // "Color" alone does not. One further part may follow, as in "Tab_Item_Color_H".
    static const QRegularExpression shaped(
        QStringLiteral(R"re("([A-Za-z0-9]+(?:_[A-Za-z0-9]+)*_[Cc]olou?r(?:_[A-Za-z0-9]+)?)")re"));
    static const QRegularExpression call(QStringLiteral(R"(\b(colorNamed|dayColorOr)\s*\()"));
    // Anchored at both ends, so the argument must be a single literal, bare or in QStringLiteral;
    // a variable or an expression gives no key.
    static const QRegularExpression literal(
        QStringLiteral(R"re(^(?:QStringLiteral\s*\()?"([A-Za-z0-9_]+)"\)?$)re"));
    QStringList keys;
    for (auto it = shaped.globalMatch(source); it.hasNext();)
        keys << it.next().captured(1);
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        // The call pattern ends with the opening parenthesis, so capturedEnd() - 1 is its
        // position.
        const QStringList args = kerav::test::callArguments(source, m.capturedEnd() - 1);
        // dayColorOr takes the fallback colour first and the key second.
        const int keyAt = m.captured(1) == QLatin1String("dayColorOr") ? 1 : 0;
        if (args.size() <= keyAt)
            continue;
        const auto key = literal.match(args.at(keyAt).trimmed());
        if (key.hasMatch())
            keys << key.captured(1);
    }
    // A key such as "Page_BK_Color" inside colorNamed is found by both passes.
    keys.removeDuplicates();
    return keys;
}

} // namespace

TEST(SkinKeysTest, ScanFindsTheColourKeysNamed)
{
    // "Tab_Item_Color_H" is found by its shape alone, as skin() is not one of the lookups, and
    // "Chat_bg_list" only as a lookup's argument. The last source names its key by a variable, and
    // "a_b" is neither shaped like a key nor given to a lookup.
    const struct
    {
        const char *source;
        QStringList keys;
    } cases[] = {
        {"SkinManage::colorNamed(QStringLiteral(\"Page_BK_Color\"))", {"Page_BK_Color"}},
        {"const QString key = QStringLiteral(\"Page_BK_Colour\");\nSkinManage::colorNamed(key);",
         {"Page_BK_Colour"}},
        {"fill(skin(\"Tab_Item_Color_H\", Qt::white));", {"Tab_Item_Color_H"}},
        {"SkinManage::colorNamed(QStringLiteral(\"Chat_bg_list\"))", {"Chat_bg_list"}},
        {"SkinManage::dayColorOr(QColor(1, 2, 3), \"Share_Swipe_Title\")", {"Share_Swipe_Title"}},
        {"SkinManage::colorNamed(key); log(\"a_b\");", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namedColourKeys(QString::fromUtf8(c.source)), c.keys) << c.source;
}

TEST_F(SkinManageTest, EveryColourKeyTheCodeNamesHasAValueInBothSkins)
{
    const SkinConfigTable day = SkinConfigTable::load(":/skin/SkinConfig.strings");
    const SkinConfigTable night = SkinConfigTable::load(":/skin/skin_night/SkinConfig.strings");
    // Looked up with a fallback of its own where the table has none.
    const QStringList optional{QStringLiteral("Nav_Bar_Color")};
    const QStringList dayKeys = day.keys();
    const QStringList nightKeys = night.keys();
    QStringList missing;
    QDirIterator files(QStringLiteral(KERAV_SOURCE_DIR "/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    // Counted so that a wrong folder, where the loop would find no files and no faults, cannot
    // pass.
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++read;
        // Without this step a key mentioned only in a comment would need a value too.
        const QString text = kerav::test::withoutComments(QString::fromUtf8(file.readAll()));
        for (const QString &key : namedColourKeys(text)) {
            // A key must be in both tables; one skin alone is not enough. A key used in several
            // files is reported once.
            if (!optional.contains(key) && !(dayKeys.contains(key) && nightKeys.contains(key)) &&
                !missing.contains(key))
                missing.append(key);
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

namespace {

// The colour keys given to the skins' lookups put together from pieces
// (joined, filled with arg(), numbered): such a key is one that no check
// finds in the tables. "line: key" each.
QStringList assembledColourKeys(const QString &source)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(colorNamed|dayColorOr)\s*\()"));
    // Matches a whole string literal, stepping over escaped quotes inside it.
    static const QRegularExpression literal(QStringLiteral(R"("([^"\\]|\\.)*")"));
    // Signs of assembly: + or %, arg(), append(), a number turned into text, or a literal directly
    // following a QStringLiteral.
    static const QRegularExpression assembled(
        QStringLiteral(R"(\+|%|\.arg\s*\(|\bappend\s*\(|QString::number|QStringLiteral\s*\([^)]*\)\s*")"));
    QStringList out;
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        const QStringList args = kerav::test::callArguments(source, m.capturedEnd() - 1);
        const int keyAt = m.captured(1) == QLatin1String("dayColorOr") ? 1 : 0;
        if (args.size() <= keyAt)
            continue;
        QString key = args.at(keyAt);
        // A declaration names the key's type; a literal's text is no code.
        if (key.startsWith(QLatin1String("const ")))
            continue;
        // Emptying the literals keeps their text from looking like operators: the % in
        // "Tab_%1_Color" disappears, while the .arg( after it stays and is found.
        key.replace(literal, QStringLiteral("\"\""));
        // The line number is the count of line breaks before the call plus one.
        if (assembled.match(key).hasMatch())
            out << QStringLiteral("%1: %2")
                       .arg(source.left(m.capturedStart()).count(QLatin1Char('\n')) + 1)
                       .arg(args.at(keyAt));
    }
    return out;
}

} // namespace

TEST(SkinKeysTest, ScanFindsKeysPutTogether)
{
    // A choice between two whole literals is allowed, since both can be found in the tables. A
    // plain variable is not reported either.
    const struct
    {
        const char *source;
        bool found;
    } cases[] = {
        {"SkinManage::colorNamed(QStringLiteral(\"Page_BK_Color\"))", false},
        {"SkinManage::colorNamed(selected ? QStringLiteral(\"A_Color\") : QStringLiteral(\"B_Color\"))",
         false},
        {"SkinManage::colorNamed(key)", false},
        {"SkinManage::dayColorOr(QColor(1, 2, 3), QStringLiteral(\"Night_Color\"))", false},
        {"static QColor colorNamed(const QString &key);", false},
        {"SkinManage::colorNamed(QStringLiteral(\"Nav_\") + name + QStringLiteral(\"_Color\"))", true},
        {"SkinManage::colorNamed(prefix + \"_Color\")", true},
        {"SkinManage::colorNamed(QStringLiteral(\"Tab_%1_Color\").arg(index))", true},
        {"SkinManage::colorNamed(QStringLiteral(\"Level\") % QString::number(level))", true},
        {"SkinManage::dayColorOr(Qt::white, QStringLiteral(\"Row_\") + kind)", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!assembledColourKeys(QString::fromUtf8(c.source)).isEmpty(), c.found) << c.source;
}

TEST(SkinKeysTest, SourcesNameColourKeysWhole)
{
    QStringList all;
    QDirIterator files(QStringLiteral(KERAV_SOURCE_DIR "/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = kerav::test::withoutComments(QString::fromUtf8(file.readAll()));
        // sizeof counts the terminating zero, which makes up for the slash after the folder: with
        // "/a" it is 3, and "/a/src/x.cpp" becomes "src/x.cpp".
        for (const QString &finding : assembledColourKeys(text))
            all << file.fileName().mid(int(sizeof(KERAV_SOURCE_DIR))) + QLatin1Char(':') + finding;
    }
    EXPECT_TRUE(all.isEmpty()) << all.join(QLatin1Char('\n')).toStdString();
}

TEST(SkinConfigTableTest, ReadsEntriesAroundCommentsAndEscapes)
{
    // Covers both kinds of comment, two entries on one line, an entry without spaces around the
    // equals sign, and an escaped quote in a key.
    const SkinConfigTable t = SkinConfigTable::parse(QStringLiteral(R"(
// "Commented" = "1,1,1,1";
/* "Block" = "2,2,2,2"; */
"A" = "1,2,3,1";   "B"="4,5,6,0.25";
"Quote\"d" = "7,8,9,1";
"Url" = "http://x/y";
)"));
    EXPECT_EQ(t.localizedString("A"), "1,2,3,1");
    EXPECT_EQ(t.localizedString("B"), "4,5,6,0.25");
    // The backslash stays part of the key: the parser steps over the escape but does not decode
    // it.
    EXPECT_EQ(t.localizedString("Quote\\\"d"), "7,8,9,1");
    EXPECT_EQ(t.localizedString("Url"), "http://x/y") << "// inside a value is not a comment";
    // A key that is not in the table is returned as its own text, which shows that the commented
    // entries were not read.
    EXPECT_EQ(t.localizedString("Commented"), "Commented");
    EXPECT_EQ(t.localizedString("Block"), "Block");
}

TEST(SkinConfigTableTest, ColourTextIsReadLeniently)
{
    EXPECT_EQ(SkinConfigTable::colorFromText(" 255 , 0,0 , 1 "), QColor(255, 0, 0));
    EXPECT_EQ(SkinConfigTable::colorFromText("abc,0,0,1"), QColor(0, 0, 0)) << "unreadable parts count as 0";
    // Colour parts are limited to 255 and alpha to 1, so 300 becomes 255 and 2 becomes opaque.
    EXPECT_EQ(SkinConfigTable::colorFromText("300,0,0,2"), QColor(255, 0, 0)) << "clamped";
    // The empty last part still counts as the fourth and reads as 0, so the colour is valid and
    // fully transparent.
    EXPECT_EQ(SkinConfigTable::colorFromText("1,2,3,").alpha(), 0) << "four parts, the last one empty";
    EXPECT_FALSE(SkinConfigTable::colorFromText("1,2").isValid());
}

TEST_F(SkinManageTest, ImagesAreDrawnInTheCurrentSkinsColours)
{
    // The same name is asked for under both skins, so an image kept from the day skin would fail
    // the night check.
    SkinManage::setCurrentSkin(0);
    const QImage day = SkinManage::imageNamed("nav").toImage();
    SkinManage::setCurrentSkin(1);
    const QImage night = SkinManage::imageNamed("nav").toImage();
    ASSERT_FALSE(day.isNull());
    // The pixel must have the same colour that skinColor gives for the skin.
    EXPECT_EQ(QColor(day.pixel(10, 10)), QColor(239, 111, 88));
    EXPECT_EQ(QColor(night.pixel(10, 10)), QColor(27, 32, 43));
    EXPECT_TRUE(SkinManage::imageNamed("").isNull());
}

} // namespace
