#pragma once

#include "core/model/HistorySearchVo.h"
#include "net/ServerReturnInfo.h"
#include "share/search/ContentTypeVo.h"
#include "share/search/HistorySearchDao.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class PagedList;
class TagVo;
class UserVo;

// The search home without views: the six sections (history, featured tags,
// content types, the week's hot searches and hot topics, recommended users
// a batch at a time), what each shows, and what a tap on a row means.
class MainSearchModel : public ServerModel
{
    Q_OBJECT
public:
    enum Section {
        SectionHistory,
        SectionEssence,
        SectionBlogType,
        SectionHotSearch,
        SectionHotTopic,
        SectionRecommend
    };
    static constexpr int kSectionCount = 6;
    // The tags a tag section shows (two rows of two).
    static constexpr int kMaxTagRows = 2;

    // What a tap on a history row did.
    enum class HistoryTap { None, Search, Cleared, ShowAll };

    explicit MainSearchModel(QObject *parent = nullptr);
    ~MainSearchModel() override;

    // The stored history and the content types, then loadSearchData().
    void initData();
    // The hot data, then the first batch of users.
    void loadSearchData();
    // true: the first batch, without the waiting overlay.
    void loadRecommendUser(bool first);
    // "换一批".
    void changeRecommend();

    QList<std::shared_ptr<TagVo>> aryEssence() const { return m_essence; }
    QList<std::shared_ptr<TagVo>> aryHotSearch() const { return m_hotSearch; }
    QList<std::shared_ptr<TagVo>> aryHotTopic() const { return m_hotTopic; }
    QList<ContentTypeVo> aryBlogType() const { return m_blogTypes; }
    // The tags a tag section draws from; empty for other sections.
    QList<std::shared_ptr<TagVo>> tagsOf(int section) const;
    static bool isTagSection(int section);
    // Rows of two tags, at most kMaxTagRows.
    static int tagRows(qsizetype tags);

    // The recommended users shown: one batch (page) at a time.
    PagedList *recommendList() const { return m_recommend; }
    QList<std::shared_ptr<UserVo>> aryRecommend() const;
    std::shared_ptr<UserVo> recommendedAt(int row) const;
    // The page the next "换一批" asks for.
    qint64 nRecommendPage() const;

    int rowCount(int section) const;
    // A section shows its header (with its button) or its footer gap.
    bool showsHeader(int section) const;
    bool showsFooter(int section) const;

    QList<std::shared_ptr<HistorySearchVo>> aryHistorySearch() const { return m_history; }
    std::shared_ptr<HistorySearchVo> historyAt(int row) const { return m_history.value(row); }
    // All stored entries are shown, not the two newest.
    bool bAllSearchRecord() const { return m_allHistory; }
    // Stores a search's text (an empty one is not kept).
    void addSearchRecord(const QString &text);
    void deleteSearchRecordByID(qint64 recordId);
    void clearSearchRecord();
    // Reads the history again (the two newest entries, or all).
    void getSearchRecord();
    // A history row: a stored text searches again (its text in *text), the
    // last row shows all entries or clears them.
    HistoryTap tapHistory(int row, QString *text);

    // The list a content-type row opens.
    std::shared_ptr<TagVo> categoryTag(int row) const;

signals:
    // Something shown changed: reload the sections.
    void changed();

private:
    HistorySearchDao m_dao;
    QList<std::shared_ptr<HistorySearchVo>> m_history;
    bool m_allHistory = false;
    QList<std::shared_ptr<TagVo>> m_essence;
    QList<ContentTypeVo> m_blogTypes;
    QList<std::shared_ptr<TagVo>> m_hotSearch;
    QList<std::shared_ptr<TagVo>> m_hotTopic;
    PagedList *m_recommend = nullptr;
    // The batch being asked is waited on ("换一批", not the first).
    bool m_waitBatch = false;
};

} // namespace kerav
