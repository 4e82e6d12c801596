#include "share/rows/ShareRowTexts.h"

#include "platform/ResetRegistry.h"
#include "share/ShareTextFit.h"

#include <QCache>

namespace kerav {

namespace {

// Some two thousand rows: a few long scrolls' worth.
QCache<const BlogVo *, ShareRowTexts> g_kept(2048);

const ResetRegistry::Entry g_resetKept("ShareRowTexts", [] { g_kept.clear(); });

} // namespace

ShareRowTexts &ShareRowTexts::of(const BlogVo *blog, const QString &title, const QString &text,
                                 const QFont &titleFont, const QFont &textFont)
{
    ShareRowTexts *kept = g_kept.object(blog);
    // A record gone and another at its address with the same texts measures
    // the same: the texts are the key, the address only finds them.
    if (!kept || kept->title != title || kept->text != text || kept->titleFont != titleFont ||
        kept->textFont != textFont) {
        kept = new ShareRowTexts;
        kept->title = title;
        kept->text = text;
        kept->titleFont = titleFont;
        kept->textFont = textFont;
        g_kept.insert(blog, kept);
    }
    return *kept;
}

QString ShareRowTexts::shown(const QString &text, const QFont &font, double width, int lines)
{
    const QString cut = ShareTextFit::elided(text, font, width, lines);
    return cut == text ? text : cut;
}

} // namespace kerav
