#pragma once

#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QList>

#include <memory>

namespace kerav {

// One heading of a result section and the value under it.
struct SuggestionResultEntry
{
    QString heading;
    QString value;
    // The attention heading stands alone.
    bool hasValue = true;
    // The review result: one line in its own colour.
    bool oneLine = false;
};

// The suggestion detail without views: the record reloaded from the server,
// the option lists, the result sections a status shows, the one stage form
// the current user may fill and its commit.
class SuggestionDetailModel : public ServerModel
{
    Q_OBJECT
public:
    enum class Form { None, FirstEvaluation, Review, Implement, Verify, SubcompanyReward, HeadOfficeReward };
    // Tags of the form's inputs and submit buttons.
    static constexpr int kOptionTag = 1000;
    static constexpr int kFirstInputTag = 2001;
    static constexpr int kReviewerTag = 10001;
    static constexpr int kFirstSubmitTag = 3001;

    explicit SuggestionDetailModel(QObject *parent = nullptr);

    // Set by the opener; only the id is needed.
    void setSuggestion(std::shared_ptr<SuggestionVo> suggestion);
    void setBaseData(std::shared_ptr<SuggestionBaseVo> base);
    std::shared_ptr<SuggestionVo> suggestion() const { return m_suggestion; }
    std::shared_ptr<SuggestionBaseVo> baseData() const { return m_base; }
    // Whether a detail reply has come since the screen opened.
    bool isLoaded() const { return m_loaded; }
    bool refreshesList() const { return m_refreshList; }

    // The option lists (when none was given) and the detail, side by side.
    void load();
    // The detail again.
    void refreshData();
    // After a saved edit: reload, and the list reloads when the page is left.
    void refreshDataAfterEdit();

    // The applicant, at status 3.
    bool canEdit() const;
    // The result sections of the status, in page order, each a list of
    // entries.
    QList<QList<SuggestionResultEntry>> resultSections() const;

    // The stage form due for the status and the current user.
    Form form() const;
    static QString formTitle(Form form);
    // The form's options; empty without option lists or for a form that has
    // none.
    QList<std::shared_ptr<KeyValueVo>> options(Form form) const;
    // Starts a form's state afresh on every build: no option, no reviewer,
    // the toggle off; the review at status 5 starts with the earlier review.
    void beginForm();
    int optionSelected() const { return m_optionSelected; }
    void selectOption(int tag);
    bool reportAttention() const { return m_reportAttention; }
    void toggleReportAttention() { m_reportAttention = !m_reportAttention; }
    std::shared_ptr<UserVo> reviewer() const { return m_reviewer; }
    void setReviewer(std::shared_ptr<UserVo> user) { m_reviewer = std::move(user); }

    // Checks the form of the submit tag with its inputs (by tag) and sends
    // the stage. A failed check is tipped and sends nothing. Returns the
    // record sent, or null.
    std::shared_ptr<SuggestionVo> commit(int submitTag, const QHash<int, QString> &inputs);

signals:
    // The record or the option lists changed: render again.
    void changed();
    // A commit went through.
    void committed();

private:
    bool checkCurrentRole(const QString &code) const;
    bool isReviewer() const;

    std::shared_ptr<SuggestionVo> m_suggestion;
    std::shared_ptr<SuggestionBaseVo> m_base;
    bool m_loaded = false;
    bool m_refreshList = false;
    int m_optionSelected = -1;
    bool m_reportAttention = false;
    std::shared_ptr<UserVo> m_reviewer;
    quint64 m_detailSerial = 0;
};

} // namespace kerav
