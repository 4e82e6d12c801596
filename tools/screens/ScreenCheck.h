#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <span>

class QWidget;

namespace kerav::screens {

// One fault that the look at a rendered sample found.
struct Finding
{
    enum Kind {
        Contrast,
        Clipped,
        Outside,
        Covered,
        WhiteNight,
        LightArea,
        Edge,
        Placeholder,
        Markup,
        Loading,
        Spinner,
        Blank,
        BarColour,
        ElidedWithRoom,
        DisabledLook,
        CutAboveBand,
        SquareCorner,
        Unpainted,
        Aspect,
        Upscaled,
        Touching,
        RoundBar,
        PageDots,
        TwoLooks,
        CutPicture,
        UnevenGaps,
        UnskinnedIcon
    };
    Kind kind;
    // The widget's class and text, or the window for a whole-render finding.
    QString what;
    QString detail;
    // Where it is, in window points.
    QRect where;
    // A contrast finding of the day theme colour (239, 111, 88) with white.
    bool themeOnWhite = false;
    // The widget's class and object name ("Label#lblRoomDesc"), empty for a
    // whole-render finding.
    QString widget;
    // A contrast finding's text and background colours.
    QRgb text = 0;
    QRgb background = 0;
    // A contrast finding of a widget in a top bar (or the top 64 points).
    bool inTopBar = false;
};

QString kindName(Finding::Kind kind);

// WCAG's contrast ratio of two opaque colours (1 to 21).
double contrastRatio(QRgb a, QRgb b);
// A colour's relative luminance (sRGB), as the contrast ratio reads it.
double luminance(QRgb c);
// Where a widget stands in its window.
QRect inWindow(const QWidget *w, const QWidget *window);

// Looks at a shown window and its render (at any device pixel ratio):
// - text under its contrast floor against the pixels it is drawn on, as WCAG
//   has it: 4.5:1 under 18 points (24 pixels) or 14 points bold (18.66 pixels),
//   3:1 above and for disabled controls; a field's hint takes the floor of
//   text at night, 3:1 by day; text a widget paints itself (a dial's tip) is
//   judged as a label's, in the colour it paints it;
// - a bar's title or button drawn in a colour that is none of the skin's bar
//   colours; a label cut with "…" while its row has room for more; a
//   disabled button with a fill drawn exactly as it is enabled;
// - text that does not fit its label and does not end in "…", a button's
//   title that does not fit its button (it is drawn cut with "…"), text a
//   scrolling frame cuts at its first or last glyph, and label text that
//   touches its card's or the window's left or right edge;
// - widgets that a non-scrolling parent or the window cuts, or that another
//   widget covers (a modal layer over the whole window aside);
// - a picture view still showing its placeholder for an address that gave
//   no picture;
// - at night, a render mostly near-white, and any large light area (a bar,
//   a strip, a dialog, a switch) or light stroke (an arc) that is not a
//   picture;
// - a picture with square corners among round ones of its kind (the same
//   size, or the same picture: one person's face);
// - a label in Qt's automatic format: text from outside would be read as
//   markup (a label states plain text, or rich text it builds itself);
// - an unfinished render: a web view still loading, a picture still on its
//   way, a spinner turning, a window blank between its top and bottom bars
//   (no text, no picture, one colour), a web body blank under its title, by
//   day as by night;
// - a list or page whose rows go on below its foot while an empty band lies
//   between that foot and the window's (room left for a bar that is not
//   there);
// - pixels of a picture's frame that nothing paints (the corners around a
//   rounded picture): with `otherGround`, the same render drawn on another
//   ground, what differs between the two is unpainted;
// - a picture stretched out of its aspect, or shown larger than its source
//   has pixels for at the render's ratio;
// - a filled button with square corners (the app rounds its filled buttons,
//   a bar's across the window aside), and a bordered card drawn square;
// - a label's text and a picture or another label's text side by side with
//   under a point between them.
QList<Finding> checkWindow(QWidget *window, const QImage &render, bool night,
                           const QImage &otherGround = QImage());
// A window blank between its bars (checkWindow's part).
QList<Finding> blankWindow(QWidget *window, const QImage &render);
// Web views shown as one colour: a detail's body blank under its title
// (checkWindow's part).
QList<Finding> blankBodies(QWidget *window, const QImage &render);
// How a label cut with "…" has room for more beside or below it in its row
// or card; empty when it has none (checkWindow's part).
QString roomLeft(QWidget *label);

// The light areas of a night render outside pictures (checkWindow's part).
QList<Finding> lightAreas(QWidget *window, const QImage &render);
// Lists cut above an empty band at the window's foot (checkWindow's part).
QList<Finding> cutAboveBand(QWidget *window, const QImage &render);
// Label text touching its card's or the window's side (checkWindow's part).
void checkEdges(QWidget *label, const QRect &text, QWidget *window, QList<Finding> &out);
// Pictures with square corners among round ones of their kind (checkWindow's part).
QList<Finding> squareCorners(QWidget *window);
// Pictures drawn at another aspect than their own, or larger than their
// source at the render's ratio (checkWindow's part).
QList<Finding> distortedPictures(QWidget *window, double ratio);
// Filled buttons with square corners, a kind the app rounds (checkWindow's
// part).
QList<Finding> squareButtons(QWidget *window);
// Bordered cards with square corners, a kind the app rounds (checkWindow's
// part).
QList<Finding> squareCards(QWidget *window);
// Text and pictures side by side with no room between them (checkWindow's
// part).
QList<Finding> touchingElements(QWidget *window);
// Picture views with pixels nothing paints: the two renders, on two grounds,
// differ there (checkWindow's part).
QList<Finding> unpaintedPictures(QWidget *window, const QImage &render, const QImage &otherGround);
// Bars across the window drawn with rounded corners: their ends meet the
// window's sides (checkWindow's part).
QList<Finding> roundedBars(QWidget *window);
// Page dots left hidden beside the paged view they count (checkWindow's part).
QList<Finding> hiddenPageDots(QWidget *window);
// A field's clear button in Qt's own picture where every field shows the
// app's (checkWindow's part).
QList<Finding> foreignClearButtons(QWidget *window);
// A field's action icon drawn larger than its pixels at the render's ratio
// (checkWindow's part).
QList<Finding> upscaledFieldIcons(QWidget *window, double ratio);
// A field's ground picture with square corners: the app rounds its fields
// (checkWindow's part).
QList<Finding> squareFields(QWidget *window);
// A rounded bordered card whose corner is filled square by what lies on it
// (checkWindow's part).
QList<Finding> squareFills(QWidget *window, const QImage &render);
// A picture the top of a scrolling view cuts to a sliver (checkWindow's part).
QList<Finding> cutPictures(QWidget *window);
// A row of one control's text cells whose titles stand unevenly apart
// (checkWindow's part).
QList<Finding> unevenGaps(QWidget *window);
// At night, an icon drawn in a colour under 3:1 against its ground: a day
// picture left unskinned (checkWindow's part).
QList<Finding> unskinnedIcons(QWidget *window, const QImage &render);

// A finding that is no fault: the sample (a pattern: "*" stands for any run
// of characters), the skin, the kind and the region of the window it lies
// in (a widget's centre inside; an area, as a light area, wholly inside; an
// empty region is the whole window), and why; a case may name the widget
// too, and what it shows, or that it stands in a top bar: such a case keys
// on the widget wherever it is drawn.
struct AcceptedCase
{
    enum Skin { AnySkin, Day, Night };
    const char *sample;
    Skin skin;
    Finding::Kind kind;
    QRect region;
    // Contrast only: accepted only for the theme colour with white.
    bool onlyThemeOnWhite;
    const char *reason;
    // The widget, as Finding::widget names it; null for any in the region.
    const char *widget = nullptr;
    // Contrast only: the skin colour the text is drawn in; null for any.
    const char *textColour = nullptr;
    // The text the widget shows as the finding names it (cut to 23
    // characters and "…"); null for any.
    const char *shows = nullptr;
    // Only a widget that stands in a top bar.
    bool inTopBar = false;
};
bool isAccepted(const QString &sample, bool night, const Finding &finding);
// The case that accepts the finding, or null.
const AcceptedCase *acceptingCase(const QString &sample, bool night, const Finding &finding);
// Every case, the accent's too.
QList<const AcceptedCase *> acceptedCases();
// Whether the case's sample pattern takes the sample's name.
bool caseNames(const AcceptedCase &c, const QString &sample);
// The accent with white, where the design names it (AcceptedAccentCases.cpp).
std::span<const AcceptedCase> accentCases();

} // namespace kerav::screens
