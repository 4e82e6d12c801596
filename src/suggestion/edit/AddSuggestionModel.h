#pragma once

#include "core/model/DepartmentVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

// What the writing form shows and sends.
struct SuggestionDraft
{
    QString name;
    QString departmentID;
    QString departmentName;
    QString suggestionName;
    QString typeKey;
    QString typeValue;
    QString problem;
    QString improve;

    bool operator==(const SuggestionDraft &) const = default;
};

// Writing a new suggestion (type 0) or editing a returned one (type 1)
// without views: the starting values, the categories, the checks and the
// send.
class AddSuggestionModel : public ServerModel
{
    Q_OBJECT
public:
    explicit AddSuggestionModel(QObject *parent = nullptr);

    // Set before load().
    void setViewType(qint64 type) { m_type = type; }
    qint64 viewType() const { return m_type; }
    bool isEdit() const { return m_type == 1; }
    void setSuggestion(std::shared_ptr<SuggestionVo> suggestion) { m_suggestion = std::move(suggestion); }
    void setBaseData(std::shared_ptr<SuggestionBaseVo> base) { m_base = std::move(base); }
    std::shared_ptr<SuggestionBaseVo> baseData() const { return m_base; }
    const QList<std::shared_ptr<DepartmentVo>> &companies() const { return m_companies; }

    // The form's starting values: the current user's for a new suggestion,
    // the suggestion's for an edit.
    SuggestionDraft initialDraft() const;
    // The categories in the server's order.
    QList<std::shared_ptr<KeyValueVo>> types() const;
    // The row of the category key; -1 when none matches.
    int typeRow(const QString &key) const;

    // The option lists (from the process-wide copy when there is one) and
    // the company list.
    void load();
    // Checks the draft in the form's order and sends it. A failed check
    // tips and sends nothing; the draft stays with the screen either way.
    // Nothing either while this form's suggestion is out (isSending(), from
    // here or from the same form left before: a new one, or an edit of the
    // same suggestion).
    bool submit(const SuggestionDraft &draft);

signals:
    void typesChanged();
    // Saved: the screen closes.
    void finished();

private:
    // What names this form's send: "new", or the edited suggestion's id.
    QString submitKey() const;

    qint64 m_type = 0;
    std::shared_ptr<SuggestionVo> m_suggestion;
    std::shared_ptr<SuggestionBaseVo> m_base;
    QList<std::shared_ptr<DepartmentVo>> m_companies;
};

} // namespace kerav
