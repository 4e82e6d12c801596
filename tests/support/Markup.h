#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace kerav::test {

// Text typed into a body the server keeps as HTML, and the HTML it must go
// as: its markup, an entity and "%1" as text, every line break "<br />".
struct TypedInput
{
    const char *name;
    QString typed;
    QString html;
};

inline QList<TypedInput> typedInputs()
{
    return {
        {"markup", QStringLiteral("看这里 <img src=\"http://host/p.png\"> & <b>粗</b>"),
         QStringLiteral("看这里 &lt;img src=&quot;http://host/p.png&quot;&gt; &amp; &lt;b&gt;粗&lt;/b&gt;")},
        {"line breaks, an entity and %1", QStringLiteral("一\r\n&amp;\n%1 \"二\""),
         QStringLiteral("一<br />&amp;amp;<br />%1 &quot;二&quot;")},
    };
}

// A name from the outside that reads a file whole when drawn as markup.
inline QString hostileName()
{
    return QStringLiteral("李四<img src=\"/dev/zero\">");
}

// The labels under root (root too) that show text containing `text` and
// would draw it as markup, each as "class: text". Empty when every such
// label shows it as written.
inline QStringList labelsDrawingAsMarkup(const QWidget *root, const QString &text)
{
    QList<const QLabel *> labels;
    if (auto *self = qobject_cast<const QLabel *>(root))
        labels.append(self);
    for (const QLabel *label : root->findChildren<QLabel *>())
        labels.append(label);
    QStringList found;
    for (const QLabel *label : labels) {
        if (!label->text().contains(text))
            continue;
        const Qt::TextFormat format = label->textFormat();
        if (format == Qt::RichText || format == Qt::MarkdownText ||
            (format == Qt::AutoText && Qt::mightBeRichText(label->text())))
            found << QStringLiteral("%1: %2").arg(QLatin1String(label->metaObject()->className()),
                                                  label->text());
    }
    return found;
}

// The widgets under root (root too) whose tooltip holds `text` and would
// draw it as markup (Qt shows a tooltip as rich text whenever it looks like
// markup), each as "class: tooltip". Empty when every such tooltip shows it
// as written.
inline QStringList toolTipsDrawingAsMarkup(const QWidget *root, const QString &text)
{
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    QStringList found;
    for (const QWidget *widget : widgets) {
        const QString tip = widget->toolTip();
        if (tip.contains(text) && Qt::mightBeRichText(tip))
            found << QStringLiteral("%1: %2").arg(QLatin1String(widget->metaObject()->className()), tip);
    }
    return found;
}

// Whether some label under root shows `text`.
inline bool someLabelShows(const QWidget *root, const QString &text)
{
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->text().contains(text))
            return true;
    if (auto *self = qobject_cast<const QLabel *>(root))
        return self->text().contains(text);
    return false;
}

} // namespace kerav::test
