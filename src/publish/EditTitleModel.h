#pragma once

#include <QObject>
#include <QString>

namespace kerav {

// The share title being edited: at most 40 UTF-16 units, cut on a character
// boundary, no typed line break, a live "n/40" counter and a done button
// that needs a title.
class EditTitleModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 40;

    explicit EditTitleModel(QObject *parent = nullptr);

    // The first 40 units of text, one less when the 40th would split a
    // surrogate pair.
    static QString cut(const QString &text);
    // Whether a typed replacement is taken: the return key alone is not.
    static bool acceptsTyped(const QString &replacement);

    // Sets the title (cut), as typed or put in by the composer.
    void setText(const QString &text);
    QString text() const { return m_text; }
    // "n/40" with the title's length.
    QString counterText() const;
    bool canFinish() const { return !m_text.isEmpty(); }

signals:
    void changed();

private:
    QString m_text;
};

} // namespace kerav
