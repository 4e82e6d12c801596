// Draws the face pictures and writes the face table:
//   gen_faces <out dir>
// Each face is one emoji of the Noto Color Emoji font (Debian's
// fonts-noto-color-emoji) drawn into a 64 x 64 PNG named "face_NN.png"; the
// table "KeravFace.plist" lists them in display order with their code texts.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

// One row of the face table. A face is a single code point, so an emoji built from several, such
// as one with a skin tone, does not fit.
struct Face
{
    const char *code;
    char32_t emoji;
};

// Display order of the keyboard; codes are what message texts carry.
const Face kFaces[] = {
    {"[微笑]", 0x1F642}, {"[撇嘴]", 0x1F615}, {"[色]", 0x1F60D},   {"[发呆]", 0x1F633},   {"[得意]", 0x1F60E},
    {"[流泪]", 0x1F622}, {"[害羞]", 0x1F60A}, {"[闭嘴]", 0x1F910}, {"[睡]", 0x1F634},     {"[大哭]", 0x1F62D},
    {"[尴尬]", 0x1F605}, {"[发怒]", 0x1F621}, {"[调皮]", 0x1F61C}, {"[呲牙]", 0x1F601},   {"[惊讶]", 0x1F62E},
    {"[难过]", 0x1F641}, {"[酷]", 0x1F913},   {"[冷汗]", 0x1F630}, {"[抓狂]", 0x1F62B},   {"[吐]", 0x1F92E},
    {"[偷笑]", 0x1F92D}, {"[可爱]", 0x1F970}, {"[白眼]", 0x1F644}, {"[傲慢]", 0x1F60F},   {"[饥饿]", 0x1F924},
    {"[困]", 0x1F62A},   {"[惊恐]", 0x1F631}, {"[流汗]", 0x1F613}, {"[憨笑]", 0x1F604},   {"[大兵]", 0x1FAE1},
    {"[奋斗]", 0x1F4AA}, {"[咒骂]", 0x1F92C}, {"[疑问]", 0x1F914}, {"[嘘]", 0x1F92B},     {"[晕]", 0x1F635},
    {"[折磨]", 0x1F616}, {"[衰]", 0x1F61E},   {"[骷髅]", 0x1F480}, {"[敲打]", 0x1F528},   {"[再见]", 0x1F44B},
    {"[擦汗]", 0x1F625}, {"[抠鼻]", 0x1F927}, {"[鼓掌]", 0x1F44F}, {"[糗大了]", 0x1F623}, {"[坏笑]", 0x1F608},
    {"[哈欠]", 0x1F971}, {"[鄙视]", 0x1F612}, {"[委屈]", 0x1F97A}, {"[快哭了]", 0x1F63F}, {"[阴险]", 0x1F62C},
    {"[亲亲]", 0x1F618}, {"[吓]", 0x1F628},   {"[可怜]", 0x1F614}, {"[拥抱]", 0x1F917},   {"[月亮]", 0x1F319},
    {"[太阳]", 0x1F31E}, {"[咖啡]", 0x2615},  {"[蛋糕]", 0x1F382}, {"[玫瑰]", 0x1F339},   {"[凋谢]", 0x1F940},
    {"[爱心]", 0x2764},  {"[心碎]", 0x1F494}, {"[礼物]", 0x1F381}, {"[强]", 0x1F44D},     {"[弱]", 0x1F44E},
    {"[握手]", 0x1F91D}, {"[胜利]", 0x270C},  {"[抱拳]", 0x1F64F}, {"[OK]", 0x1F44C},     {"[啤酒]", 0x1F37A},
};

// The HTML escapes for <, >, & and the double quote are also predefined in XML, so the result can
// stand as element text.
QString xmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed; with this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_faces <out dir>\n");
        // Exit status 2 means wrong usage; 1 means the font or an output file failed.
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // A directory that already exists counts as success here.
    QDir().mkpath(out);

    const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    if (id < 0) {
        std::fprintf(stderr, "Noto Color Emoji not found (install fonts-noto-color-emoji)\n");
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    // The font has one bitmap strike (109 px); draw it there and scale.
    font.setPixelSize(109);

    QFile plist(out + "/KeravFace.plist");
    if (!plist.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream xml(&plist);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<array>\n";

    int index = 0;
    for (const Face &face : kFaces) {
        // Counted up before use, so numbers start at 1 and follow the table's order: a row put in
        // the middle renames every later picture.
        ++index;
        // The canvas leaves 27 px beyond the 109 px font size. A new QImage is uninitialised,
        // hence the transparent fill.
        QImage big(136, 136, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::transparent);
        {
            // The block ends the painter before the image is read for scaling.
            QPainter p(&big);
            p.setFont(font);
            p.drawText(big.rect(), Qt::AlignCenter, QString::fromUcs4(&face.emoji, 1));
        }
        const QImage small = big.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Padded to two digits: 7 gives "face_07", 70 gives "face_70".
        const QString name = QStringLiteral("face_%1").arg(index, 2, 10, QLatin1Char('0'));
        if (!small.save(out + "/" + name + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
        // The table holds the picture's name without ".png"; only the file on disk carries the
        // extension.
        xml << "\t<dict>\n\t\t<key>chs</key>\n\t\t<string>" << xmlEscape(QString::fromUtf8(face.code))
            << "</string>\n\t\t<key>image</key>\n\t\t<string>" << name << "</string>\n\t</dict>\n";
    }
    xml << "</array>\n</plist>\n";
    // After the loop the index equals the number of faces written.
    std::printf("%d faces\n", index);
    return 0;
}
