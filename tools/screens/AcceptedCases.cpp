// Findings of --check that are no fault; each says why.
#include "ScreenCheck.h"

#include <iterator>

namespace kerav::screens {

namespace {

// "name*" stands for the names beginning so and "a_*_b" for the names
// between; each case names its region (an empty one: the whole window) and
// says why. Nothing is accepted by the words of a finding.
const AcceptedCase kAccepted[] = {
    // The waiting box and the recording tip sit over the page by design.
    {"overlay_waiting", AcceptedCase::AnySkin, Finding::Covered, QRect(), false,
     "the waiting box covers the page while a call runs"},
    {"chat_recording*", AcceptedCase::AnySkin, Finding::Covered, QRect(), false,
     "the recording tip covers the conversation while the finger is down"},
    // The prize disk turns over the message while a draw is on its way, and
    // goes with the draw's answer.
    {"message_draw_spinning", AcceptedCase::AnySkin, Finding::Covered, QRect(), false,
     "the prize disk turns over the message until the draw answers"},
    // A document's and a web page's own white pages.
    {"file_viewer_pdf", AcceptedCase::Night, Finding::WhiteNight, QRect(), false, "a PDF's own white pages"},
    {"web_page", AcceptedCase::Night, Finding::WhiteNight, QRect(), false,
     "an outside web page's own colours"},
    {"viewer_document", AcceptedCase::Night, Finding::WhiteNight, QRect(), false,
     "the document's own white page"},
    {"viewer_cookie_page", AcceptedCase::Night, Finding::WhiteNight, QRect(), false,
     "an outside web page's own colours"},
    // The collapsing profile header slides its back button and avatar out at the top.
    {"profile_*_collapsed", AcceptedCase::AnySkin, Finding::Outside, QRect(0, -200, 320, 200), false,
     "the collapsed header slides its avatar and back button out at the top"},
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

bool isAccepted(const QString &sample, bool night, const Finding &finding)
{
    for (const AcceptedCase &c : kAccepted) {
        if (finding.kind != c.kind || !sampleMatches(sample, c.sample))
            continue;
        if ((c.skin == AcceptedCase::Day && night) || (c.skin == AcceptedCase::Night && !night))
            continue;
        if (c.onlyThemeOnWhite && !finding.themeOnWhite)
            continue;
        if (c.region.isEmpty() || c.region.contains(finding.where.center()))
            return true;
    }
    return false;
}

} // namespace kerav::screens
