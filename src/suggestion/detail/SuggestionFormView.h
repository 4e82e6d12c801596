#pragma once

#include "suggestion/detail/SuggestionDetailModel.h"

#include <QHash>
#include <QList>
#include <QWidget>

namespace kerav {

class Button;
class InsetsTextField;

// The one stage form under the results of the detail, built afresh for the
// model's record on every render. It tells the screen where an input sits
// when it starts editing, and when the reviewer field is tapped.
class SuggestionFormView : public QWidget
{
    Q_OBJECT
public:
    SuggestionFormView(SuggestionDetailModel *model, double width, QWidget *parent = nullptr);

    // The form's height; 0 when no form is due.
    double formHeight() const { return m_height; }
    SuggestionDetailModel::Form form() const { return m_form; }
    // The inputs' texts by tag (2001 ...).
    QHash<int, QString> inputs() const;
    // Whether an input was changed since the form was built.
    bool edited() const { return inputs() != m_builtInputs; }
    // The input of the tag (a QLineEdit or QPlainTextEdit), the option
    // button of 1000 + i, the reviewer field (10001) or the submit button.
    QWidget *viewWithTag(int tag) const;
    Button *attentionButton() const { return m_attention; }
    // Tops of the inputs inside the form, by tag.
    const QHash<int, double> &offsets() const { return m_offsets; }

    void optionSelected(int tag);
    void reportToHeadAttention();
    void setReviewerName(const QString &name);
    void doCommit();

signals:
    void reviewerFieldTapped();
    // An input of the form began editing.
    void inputBeganEditing(QWidget *input);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double addOptions(double y, bool headOffice);
    QWidget *addLabel(const QString &text, double x, double y);
    QWidget *addTextView(int tag, double y, double height, int fontSize, bool headOffice);
    QWidget *addTextField(int tag, double y, bool numbers);
    double addSubmit(double y);
    void showOption(int tag, bool chosen);

    SuggestionDetailModel *m_model;
    SuggestionDetailModel::Form m_form;
    double m_width;
    double m_height = 0;
    QHash<int, QWidget *> m_tagged;
    QHash<int, double> m_offsets;
    InsetsTextField *m_reviewer = nullptr;
    Button *m_attention = nullptr;
    QHash<int, QString> m_builtInputs;
};

} // namespace kerav
