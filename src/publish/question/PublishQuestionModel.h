#pragma once

#include "publish/ComposerModel.h"

#include <QString>

namespace kerav {

// A question being written: its title (one line) and description, the
// publish button's rule and the publish.
class PublishQuestionModel : public ComposerModel
{
    Q_OBJECT
public:
    explicit PublishQuestionModel(QObject *parent = nullptr);

    void setTitle(const QString &title);
    void setDescription(const QString &description);
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    // Both written (blanks count as text).
    bool canPublish() const { return !m_title.isEmpty() && !m_description.isEmpty(); }
    bool hasContent() const { return !m_title.isEmpty() || !m_description.isEmpty(); }
    // A field's height for its fitted height: it follows only above its
    // first height; a negative answer keeps it.
    static double grownHeight(double fitted, double current, double minimum);

    // Ignored while a question is in flight.
    void publish();

signals:
    void changed();

private:
    QString m_title;
    QString m_description;
};

} // namespace kerav
