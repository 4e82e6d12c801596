#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace kerav::screens {

// One fault that the look at a rendered sample found.
struct Finding
{
    enum Kind { Contrast, Clipped, Outside, Covered, WhiteNight, Markup };
    Kind kind;
    // The widget's class and text, or the window for a whole-render finding.
    QString what;
    QString detail;
};

QString kindName(Finding::Kind kind);

// WCAG's contrast ratio of two opaque colours (1 to 21).
double contrastRatio(QRgb a, QRgb b);

// Looks at a shown window and its render (at any device pixel ratio):
// - text under 3:1 against the pixels it is drawn on (4.5:1 for running text:
//   wrapped labels of a sentence or more in a small font);
// - text that does not fit its label and does not end in "…";
// - widgets that a non-scrolling parent or the window cuts, or that another
//   widget covers (a modal layer over the whole window aside);
// - at night, a render mostly near-white;
// - a label in Qt's automatic format: text from outside would be read as
//   markup (a label states plain text, or rich text it builds itself).
QList<Finding> checkWindow(QWidget *window, const QImage &render, bool night);

// A finding that a sample may have: the sample's name, the kind and a part
// of the finding's text; the list says why each is accepted.
struct AcceptedCase
{
    const char *sample;
    Finding::Kind kind;
    const char *what;
};
bool isAccepted(const QString &sample, const Finding &finding);

} // namespace kerav::screens
