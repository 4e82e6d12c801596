/*
 * Helpers for placing a button's image and title by insets, measuring text, applying the skin's
 * colours and lining up a field's text with a label. They keep no state between calls, except that
 * the alignment leaves an event filter on the field, which corrects its margin as it paints. Inset
 * helpers that measure the button read its current image, title and font, so they must run after
 * those are set and again when they change.
 */
#include "ui/views/CommonViews.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <limits>
#include <memory>

namespace kerav {

namespace {
// Every primary button's corners, as its fill, whatever its screen.
constexpr double kPrimaryButtonRadius = 5;

// Keeps a field's text margin at the label's line while it has text, checked
// as it paints: its text is set in places with its signals blocked.
class FieldTextPlacer : public QObject
{
public:
    // The field is the parent, so the filter is deleted with it.
    FieldTextPlacer(QLineEdit *field, const QString &label) : QObject(field), m_label(label) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *field = qobject_cast<QLineEdit *>(watched)) {
                const int below = field->text().isEmpty()
                                      ? 0
                                      : Common::fieldBelowLabel(m_label, field->font(), field->height());
                // Setting margins asks for another paint, so doing it on each paint would never
                // settle. The value is doubled because the text is centred in what is left: a top
                // margin of 4 lowers it by 2.
                if (field->textMargins().top() != 2 * below)
                    field->setTextMargins(0, 2 * below, 0, 0);
            }
        return false;
    }

private:
    QString m_label;
};

QSizeF imageSize(const Button *button)
{
    const QPixmap image = button->currentImage();
    if (image.isNull())
        return QSizeF(0, 0);
    // Pixels to points: 48 pixels at a ratio of 2 count as 24.
    return QSizeF(image.size()) / image.devicePixelRatio();
}

// The title's size in the button's font; nothing on the old platform class.
QSizeF titleSize(const Button *button)
{
    if (iOSPlatform < 7)
        return QSizeF(0, 0);
    return QFontMetricsF(button->font()).size(Qt::TextSingleLine, button->currentTitle());
}

// Insets are given top, left, bottom, right, as the layouts state them.
QMargins insets(double top, double left, double bottom, double right)
{
    return QMargins(qRound(left), qRound(top), qRound(right), qRound(bottom));
}
} // namespace

void Common::setButtonImageTitlePosition(Button *button, double spacing)
{
    if (!button)
        return;
    const QSizeF image = imageSize(button);
    const QSizeF title = titleSize(button);
    // Puts the image above the title, each inset cancelling the width the other part takes. With a
    // 24 by 24 image, a 30 by 16 title and spacing 4, the title gets left -24 and bottom -28, the
    // image top -20 and right -30.
    button->setTitleEdgeInsets(insets(0, -image.width(), -(image.height() + spacing), 0));
    button->setImageEdgeInsets(insets(-(title.height() + spacing), 0, 0, -title.width()));
}

void Common::setButtonImageLeftTitleRight(Button *button, double spacing)
{
    if (!button)
        return;
    button->setTitleEdgeInsets(insets(0, 0, 0, -spacing));
    button->setImageEdgeInsets(insets(0, -spacing, 0, 0));
}

void Common::setButtonImageRightTitleLeft(Button *button, double spacing)
{
    if (!button)
        return;
    const QSizeF image = imageSize(button);
    const QSizeF title = titleSize(button);
    // Swaps the two: with an image 20 wide, a title 50 wide and spacing 6, the title gets left -20
    // and right 26, the image left 56 and right -50.
    button->setTitleEdgeInsets(insets(0, -image.width(), 0, image.width() + spacing));
    button->setImageEdgeInsets(insets(0, title.width() + spacing, 0, -title.width()));
}

void Common::setButtonTitleHPosition(Button *button, double width, double leftOffset)
{
    if (!button)
        return;
    const QSizeF title = titleSize(button);
    // A one-sided inset moves centred content by half, hence the factor 2. In a width of 200 a
    // 60-wide title starts at 70; to start at 10 it gets -2 * (100 - 10 - 30) = -120.
    button->setTitleEdgeInsets(insets(0, -2 * (width / 2 - leftOffset - title.width() / 2), 0, 0));
}

double Common::measureHeight(QTextEdit *textView)
{
    if (!textView)
        return 0;
    // Measured on a copy, so the margin and width set below do not disturb the text being edited.
    std::unique_ptr<QTextDocument> document(textView->document()->clone());
    document->setDefaultFont(textView->font());
    // A trailing empty line counts.
    if (document->toPlainText().endsWith(QLatin1Char('\n'))) {
        QTextCursor cursor(document.get());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("-"));
    }
    document->setDocumentMargin(0);
    // A 210-wide view wraps at 200, and a text 40 high then gives 56.
    document->setTextWidth(qMax(0.0, textView->width() - 10.0));
    return document->documentLayout()->documentSize().height() + 16;
}

double Common::getTextViewHeight(double width, const QString &text, QWidget *screen)
{
    if (text.isEmpty())
        return 0;
    QTextEdit textView(screen);
    QFont font = textView.font();
    font.setPixelSize(15);
    textView.setFont(font);
    textView.setGeometry(0, 0, qRound(width), 1);
    textView.setPlainText(text);
    return measureHeight(&textView);
}

QImage Common::getImageFromView(QWidget *view)
{
    if (!view)
        return QImage();
    return view->grab().toImage();
}

TableView *Common::getTableViewByCell(TableViewCell *cell)
{
    if (!cell || !cell->parentWidget())
        return nullptr;
    QWidget *parent = cell->parentWidget();
    // The cell may be the table's own child or sit one widget deeper; anything further down gives
    // null.
    if (auto *table = qobject_cast<TableView *>(parent))
        return table;
    return qobject_cast<TableView *>(parent->parentWidget());
}

QColor Common::primaryButtonColor()
{
    const QColor fill = SkinManage::colorNamed(QStringLiteral("Primary_Button_Color"));
    return fill.isValid() ? fill : SkinManage::accentColor();
}

void Common::stylePrimaryButton(Button *button)
{
    button->setBackgroundImage(QPixmap(), Button::Normal);
    button->setBackgroundImage(QPixmap(), Button::Disabled);
    button->setBackgroundColor(primaryButtonColor());
    button->setTitleColor(FixedColors::kOnFill);
    button->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")),
                               Button::Disabled);
    button->setTitleColor(SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")), Button::Disabled);
    button->setCornerRadius(kPrimaryButtonRadius);
}

void Common::stylePrimaryBarButton(Button *button)
{
    stylePrimaryButton(button);
    // Has to follow the shared style, which sets its own radius.
    button->setCornerRadius(0);
}

QColor Common::pressedTitleOnFill()
{
    QColor color = FixedColors::kOnFill;
    color.setAlpha(89);
    return color;
}

int Common::fieldBelowLabel(const QString &text, const QFont &font, int height)
{
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    // The label's baseline uses the ascent of the laid-out line, which can grow when the text
    // needs a fallback font; the field's uses the font's own. In a height of 40, a label top of 10
    // and ascent of 17 give 27; a line height of 18 and ascent of 14 give 11 + 14 = 25, so the
    // field's text has to go down by 2.
    const double labelBaseline =
        metrics.boundingRect(QRect(0, 0, 1000, height), Qt::AlignVCenter, text).top() + line.ascent();
    const int lineHeight = qMax(metrics.boundingRect(text).height(), metrics.height());
    const double fieldBaseline = (height - lineHeight + 1) / 2 + metrics.ascent();
    return qMax(0, qRound(labelBaseline - fieldBaseline));
}

void Common::alignFieldTextWithLabel(QLineEdit *field, const QString &label)
{
    // Call once for a field: a second call adds another filter beside the first.
    field->installEventFilter(new FieldTextPlacer(field, label));
}

void Common::fitButtonTitle(Button *button, int smallestPixelSize)
{
    QFont font = button->font();
    // A font set in points reports pixel size -1, so the loop needs the real size first.
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    // A chip's title keeps 6 points inside either end.
    const double room = button->width() - 12;
    // Only shrinks, and stops at the smallest size even if the title is still too wide. A button
    // 72 wide leaves 60: a title 70 wide at 15 pixels, scaling evenly, ends at 12.
    while (font.pixelSize() > smallestPixelSize &&
           QFontMetricsF(font).horizontalAdvance(button->currentTitle()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    button->setFont(font);
}

void Common::fitButtonTitles(const QList<Button *> &buttons, int smallestPixelSize)
{
    int size = 0;
    for (Button *button : buttons) {
        fitButtonTitle(button, smallestPixelSize);
        const int fitted = button->font().pixelSize();
        size = size == 0 ? fitted : qMin(size, fitted);
    }
    // The second pass gives the group one size: fits of 15, 12 and 14 all become 12.
    for (Button *button : buttons) {
        QFont font = button->font();
        font.setPixelSize(size);
        button->setFont(font);
    }
}

void Common::setInputColors(QWidget *input, const QColor &text)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Text, text);
    // A clear base lets what lies behind the input show through.
    palette.setColor(QPalette::Base, FixedColors::kClear);
    palette.setColor(QPalette::PlaceholderText,
                     SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    input->setPalette(palette);
}

} // namespace kerav
