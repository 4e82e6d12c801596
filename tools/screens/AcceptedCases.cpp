// Findings of --check that are no fault; each says why.
#include "ScreenCheck.h"

#include <iterator>

namespace kerav::screens {

namespace {

// A sample of "*" stands for every sample, "name*" for names beginning so and
// "a_*_b" for names between; an empty text matches any finding of the kind.
const AcceptedCase kAccepted[] = {
    // The day theme colour (239, 111, 88) is fixed; with white (titles on
    // the bars and buttons, the accent on white pages) it gives 2.94:1, just
    // under the floor.
    {"*", Finding::Contrast, "the theme colour and white"},
    // The waiting box and the recording tip sit over the page by design.
    {"overlay_waiting", Finding::Covered, ""},
    {"chat_recording*", Finding::Covered, ""},
    // The prize disk turns over the message while a draw is on its way, and
    // goes with the draw's answer.
    {"message_draw_spinning", Finding::Covered, ""},
    // A room's description keeps the grey of the booking screens' places
    // ("meeting_place_color", 3.7:1 on the day row): a short second line
    // under the room's name.
    {"meeting_rooms", Finding::Contrast, "Label#lblRoomDesc"},
    // The paste preview's "发送" keeps its fixed green title.
    {"chat_paste_preview", Finding::Contrast, "Button \"发送\""},
    // Stroked digits of the points announcement: the stroke carries them.
    {"points_fullscreen", Finding::Contrast, "StrokeLabel"},
    // A document's and a web page's own white pages.
    {"file_viewer_pdf", Finding::WhiteNight, ""},
    {"web_page", Finding::WhiteNight, ""},
    {"viewer_document", Finding::WhiteNight, ""},
    {"viewer_cookie_page", Finding::WhiteNight, ""},
    // The collapsing profile header slides its back button and avatar out at the top.
    {"profile_*_collapsed", Finding::Outside, "Button"},
    {"profile_*_collapsed", Finding::Outside, "ImageView"},
};

bool sampleMatches(const QString &sample, const char *pattern)
{
    const QString p = QString::fromUtf8(pattern);
    const qsizetype star = p.indexOf(QLatin1Char('*'));
    if (star < 0)
        return sample == p;
    const QString head = p.left(star);
    const QString tail = p.mid(star + 1);
    return sample.size() >= head.size() + tail.size() && sample.startsWith(head) && sample.endsWith(tail);
}

} // namespace

bool isAccepted(const QString &sample, const Finding &finding)
{
    for (const AcceptedCase &c : kAccepted) {
        if (finding.kind != c.kind || !sampleMatches(sample, c.sample))
            continue;
        if (finding.what.contains(QString::fromUtf8(c.what)) ||
            finding.detail.contains(QString::fromUtf8(c.what)))
            return true;
    }
    return false;
}

} // namespace kerav::screens
