// Findings of --check that are no fault; each says why.
#include "ScreenCheck.h"

#include "core/skin/SkinManage.h"

#include <iterator>

namespace kerav::screens {

namespace {

// "name*" stands for the names beginning so and "a_*_b" for the names
// between; each case names its region (an empty one: the whole window) and
// says why. Nothing is accepted by the words of a finding.
const AcceptedCase kAccepted[] = {
    // The sign-in screens draw their own light bar by day, with a dark
    // cancel and title on it (at night they take the skin's bar).
    {"login_*", AcceptedCase::Day, Finding::BarColour, QRect(0, 0, 320, 64), false,
     "the sign-in screens' own light bar by day, with its dark cancel and title"},
    // The sample of the waiting overlay: its wheel is what it shows.
    {"overlay_waiting", AcceptedCase::AnySkin, Finding::Spinner, QRect(100, 125, 120, 120), false,
     "the waiting overlay's wheel, which this sample is made to show", "ActivityIndicatorView"},
    // A booking on another day than today keeps the brown grey (166, 143, 136)
    // the design names for its date, 2.8:1 on the page grey.
    {"meeting_records", AcceptedCase::Day, Finding::Contrast, QRect(0, 64, 320, 504), false,
     "a booking not today: its date in the brown grey the design names", "Label#lblTime"},
    // Left from a mended fault, to show that the check names a case no
    // finding matches (its sample draws nothing wrong).
    {"broken_stale_accepted_case", AcceptedCase::AnySkin, Finding::Contrast, QRect(), false,
     "a mended fault's case, kept to be reported as matching nothing", "QLabel"},
    // A document's own white pages.
    {"file_viewer_pdf", AcceptedCase::Night, Finding::WhiteNight, QRect(), false, "a PDF's own white pages"},
    // A swiped row slides its content out at the left to show its two buttons.
    {"notify_list_swiped", AcceptedCase::AnySkin, Finding::Clipped, QRect(0, 150, 160, 105), false,
     "the swiped row's text slides out at the left, as a swipe does", "Label"},
    // The collapsing profile header slides its back button and avatar out at the top.
    {"profile_*_collapsed", AcceptedCase::AnySkin, Finding::Outside, QRect(0, -100, 320, 130), false,
     "the collapsed header slides its add-cover picture and back button out at the top"},
    // Pictures and outside pages that the light-area rule sees as surfaces.
    {"points_fullscreen", AcceptedCase::Night, Finding::LightArea, QRect(70, 300, 130, 90), false,
     "the announcement's large white digits over the dimmed page"},
    {"profile_camera_preview", AcceptedCase::Night, Finding::LightArea, QRect(0, 0, 320, 472), false,
     "the camera's picture"},
    {"share_detail_blog", AcceptedCase::Night, Finding::LightArea, QRect(10, 290, 300, 230), false,
     "the share's photos in its body"},
    // Its comments are short: the page at its end shows the foot of the body's last photo.
    {"share_detail_comments", AcceptedCase::Night, Finding::LightArea, QRect(10, 0, 300, 120), false,
     "the foot of the share's last photo in its body"},
    {"activity_card_edit", AcceptedCase::Night, Finding::LightArea, QRect(112, 100, 96, 96), false,
     "the card's photo: the sample user's face"},
    // The photo button shows the photo as its background, which the rule
    // does not count as a picture.
    {"jobs_certificate", AcceptedCase::Night, Finding::LightArea, QRect(15, 130, 290, 188), false,
     "the certificate's photo: the sample's driving licence"},
    // The clip's frame, fitted across the window's width.
    {"video_player", AcceptedCase::Night, Finding::LightArea, QRect(0, 190, 320, 180), false,
     "the video's own picture: the sample clip's sky"},
    {"viewer_player", AcceptedCase::Night, Finding::LightArea, QRect(0, 160, 320, 250), false,
     "the video's own picture: the sample clip's sky"},
    // The accent (239, 111, 88) the design names, on the rows the design puts in
    // "Page_BK_Color": 2.6:1 on the page grey, and even white would not give
    // 3:1; the design fixes the colour, the place and the rows' alternation.
    {"points_history", AcceptedCase::Day, Finding::Contrast, QRect(208, 160, 100, 400), false,
     "an odd row's amount: the accent and the page-grey row the design names"},
    {"points_history_moderator", AcceptedCase::Day, Finding::Contrast, QRect(0, 109, 320, 41), false,
     "the moderator points over the list: the accent on the page-grey header the design names"},
    {"ranking_companies", AcceptedCase::Day, Finding::Contrast, QRect(0, 178, 320, 68), false,
     "an even row's rank (the highlight colour, which is the accent) and total (the accent) on the "
     "page-grey row the design names"},
    {"ranking_mine", AcceptedCase::Day, Finding::Contrast, QRect(200, 390, 120, 55), false,
     "the user's own row: the points in the accent on the page grey the design names for that row"},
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

// Close enough to the colour: a glyph's core keeps it within rounding.
bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

bool matches(const AcceptedCase &c, const QString &sample, bool night, const Finding &finding)
{
    if (finding.kind != c.kind || !sampleMatches(sample, c.sample))
        return false;
    if ((c.skin == AcceptedCase::Day && night) || (c.skin == AcceptedCase::Night && !night))
        return false;
    if (c.onlyThemeOnWhite && !finding.themeOnWhite)
        return false;
    if (c.widget && finding.widget != QLatin1String(c.widget))
        return false;
    if (c.shows &&
        finding.what != QStringLiteral("%1 \"%2\"").arg(finding.widget, QString::fromUtf8(c.shows)))
        return false;
    if (c.inTopBar && !finding.inTopBar)
        return false;
    if (c.textColour &&
        !sameColour(finding.text, SkinManage::colorNamed(QString::fromLatin1(c.textColour)).rgb()))
        return false;
    if (c.region.isEmpty())
        return true;
    // An area (a light one, the window's) lies wholly in the region; a widget by its centre.
    if (finding.widget.isEmpty())
        return c.region.adjusted(-1, -1, 1, 1).contains(finding.where);
    return c.region.contains(finding.where.center());
}

} // namespace

const AcceptedCase *acceptingCase(const QString &sample, bool night, const Finding &finding)
{
    for (const AcceptedCase &c : kAccepted)
        if (matches(c, sample, night, finding))
            return &c;
    for (const AcceptedCase &c : accentCases())
        if (matches(c, sample, night, finding))
            return &c;
    return nullptr;
}

bool isAccepted(const QString &sample, bool night, const Finding &finding)
{
    return acceptingCase(sample, night, finding) != nullptr;
}

QList<const AcceptedCase *> acceptedCases()
{
    QList<const AcceptedCase *> out;
    for (const AcceptedCase &c : kAccepted)
        out << &c;
    for (const AcceptedCase &c : accentCases())
        out << &c;
    return out;
}

bool caseNames(const AcceptedCase &c, const QString &sample)
{
    return sampleMatches(sample, c.sample);
}

} // namespace kerav::screens
