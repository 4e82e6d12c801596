/*
 * Holds the data behind the search home and answers by section number how many rows and which
 * header or footer to show. initData() reads the stored history first and then asks for the tags;
 * the first batch of users is requested only once these have come. Adding or deleting a history
 * entry goes to the DAO and is then read back. The screen learns of new data through changed() and
 * asks for everything again.
 */
#include "share/search/MainSearchModel.h"

#include "core/model/PostKind.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "share/ShareService.h"
#include "ui/lists/PagedList.h"

namespace kerav {

MainSearchModel::MainSearchModel(QObject *parent)
    : ServerModel(parent), m_recommend(new PagedList(PagedList::LastPageFlag, this))
{
    // A new batch takes the place of the one shown instead of being added below it.
    m_recommend->setDirection(PagedList::Replace);
    m_recommend->setRecordType<UserVo>();
    m_recommend->setFetch([this](int page, ServerResultBlock result) {
        // "换一批" never runs out: the reply's last-page flag is not read.
        auto pass = [result](const std::shared_ptr<ServerReturnInfo> &info) {
            // This must happen before result() hands the reply to the list, which was created with
            // LastPageFlag.
            info->data2 = QVariant();
            result(info);
        };
        // The overlay is chosen while the request is built, so m_waitBatch must still be set when
        // the list calls this.
        ServerProvider::getRecommendAttentionUserList(
            page, serverAnswer(m_waitBatch ? Wait::overlay() : Wait::none(), pass));
    });
    connect(m_recommend, &PagedList::pageLoaded, this, &MainSearchModel::changed);
    connect(m_recommend, &PagedList::recordsChanged, this, &MainSearchModel::changed);
    connect(m_recommend, &PagedList::pageFailed, this, [this](int, const QString &message) { tip(message); });

    // The order matters: categoryTag() pairs these rows by index with its own array of kinds.
    const struct
    {
        qint64 type;
        const char *name;
        const char *image;
    } types[] = {{1, "分享", "share_type_icon"}, {2, "投票", "vote_type_icon"}, {3, "问答", "qa_type_icon"}};
    for (const auto &t : types) {
        ContentTypeVo vo;
        vo.nType = t.type;
        vo.strName = QString::fromUtf8(t.name);
        vo.strImageName = QString::fromLatin1(t.image);
        m_blogTypes << vo;
    }
}

MainSearchModel::~MainSearchModel() = default;

void MainSearchModel::initData()
{
    // The history is the user's who is signed in now.
    m_dao = HistorySearchDao();
    m_allHistory = false;
    getSearchRecord();
    loadSearchData();
}

void MainSearchModel::loadSearchData()
{
    // Emptied before the request, so a failed call leaves the tag sections empty instead of
    // showing old tags. changed() follows with the reply, whether it succeeded or not.
    m_essence.clear();
    m_hotSearch.clear();
    m_hotTopic.clear();
    ShareService::getHomeSearchData(
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (!info->bSuccess) {
                tip(info->strErrorMsg);
                emit changed();
                return;
            }
            m_essence << listOf<TagVo>(info->data);
            m_hotSearch << listOf<TagVo>(info->data2);
            m_hotTopic << listOf<TagVo>(info->data3);
            loadRecommendUser(true);
            emit changed();
        }));
}

void MainSearchModel::loadRecommendUser(bool first)
{
    if (first) {
        m_recommend->reset();
        m_recommend->refresh();
        return;
    }
    // A press while a batch is on its way is dropped, so the same page isn't asked for twice.
    if (m_recommend->isLoading())
        return;
    // Before any batch has come the first is asked again.
    m_waitBatch = true;
    if (m_recommend->pageNumber() == 0)
        m_recommend->refresh();
    else
        m_recommend->loadMore();
    // Cleared right after the call, so that a later first batch loads without the overlay again.
    m_waitBatch = false;
}

void MainSearchModel::changeRecommend()
{
    loadRecommendUser(false);
}

QList<std::shared_ptr<TagVo>> MainSearchModel::tagsOf(int section) const
{
    switch (section) {
    case SectionEssence:
        return m_essence;
    case SectionHotSearch:
        return m_hotSearch;
    case SectionHotTopic:
        return m_hotTopic;
    default:
        return {};
    }
}

bool MainSearchModel::isTagSection(int section)
{
    return section == SectionEssence || section == SectionHotSearch || section == SectionHotTopic;
}

int MainSearchModel::tagRows(qsizetype tags)
{
    // Rounds up, then caps: 3 tags give (3 + 1) / 2 = 2 rows, the second half empty; 9 tags give
    // 5, cut to 2, so at most four tags show.
    return std::min(int((tags + 1) / 2), kMaxTagRows);
}

QList<std::shared_ptr<UserVo>> MainSearchModel::aryRecommend() const
{
    return m_recommend->records<UserVo>();
}

std::shared_ptr<UserVo> MainSearchModel::recommendedAt(int row) const
{
    return m_recommend->recordAt<UserVo>(row);
}

qint64 MainSearchModel::nRecommendPage() const
{
    // pageNumber() is 0 until a batch has come, which makes the next page 1.
    return m_recommend->pageNumber() + 1;
}

int MainSearchModel::rowCount(int section) const
{
    if (isTagSection(section))
        return tagRows(tagsOf(section).size());
    switch (section) {
    case SectionHistory:
        return int(m_history.size());
    case SectionBlogType:
        return int(m_blogTypes.size());
    case SectionRecommend:
        return m_recommend->count();
    default:
        return 0;
    }
}

bool MainSearchModel::showsHeader(int section) const
{
    // Stays even without users, so the button for another batch remains within reach.
    if (section == SectionRecommend)
        return true;
    // The hot lists' headers lead to their rankings, so only with tags.
    if (section == SectionHotSearch || section == SectionHotTopic)
        return !tagsOf(section).isEmpty();
    return false;
}

bool MainSearchModel::showsFooter(int section) const
{
    // An empty hot list loses its footer along with its header and leaves no gap. The featured
    // tags keep their footer even when empty.
    if (section == SectionHotSearch || section == SectionHotTopic)
        return !tagsOf(section).isEmpty();
    return true;
}

void MainSearchModel::getSearchRecord()
{
    m_history = m_dao.getTopSearchRecord(m_allHistory);
    emit changed();
}

void MainSearchModel::addSearchRecord(const QString &text)
{
    if (text.isEmpty())
        return;
    HistorySearchVo record;
    record.strText = text;
    m_dao.addSearchRecord(record);
    // Read back instead of inserted here, because the DAO drops an earlier entry with the same
    // text and decides which action row comes last.
    getSearchRecord();
}

void MainSearchModel::deleteSearchRecordByID(qint64 recordId)
{
    m_dao.deleteSearchRecordByID(recordId);
    getSearchRecord();
}

void MainSearchModel::clearSearchRecord()
{
    m_dao.deleteAllSearchRecord();
    m_history.clear();
    emit changed();
}

MainSearchModel::HistoryTap MainSearchModel::tapHistory(int row, QString *text)
{
    // value() gives null for a row outside the list, which ends as None.
    const auto entry = m_history.value(row);
    if (!entry)
        return HistoryTap::None;
    if (entry->nColType == HistoryColTypeRecord) {
        if (text)
            *text = entry->strText;
        return HistoryTap::Search;
    }
    if (entry->nColType == HistoryColTypeClear) {
        // Back to the short form, so entries stored after the clearing show as the two newest
        // again.
        m_allHistory = false;
        clearSearchRecord();
        return HistoryTap::Cleared;
    }
    // What is neither a record nor the clearing row is taken as "show all".
    m_allHistory = true;
    getSearchRecord();
    return HistoryTap::ShowAll;
}

std::shared_ptr<TagVo> MainSearchModel::categoryTag(int row) const
{
    if (row < 0 || row >= m_blogTypes.size())
        return nullptr;
    static const PostKind kKinds[] = {PostKind::Blog, PostKind::Vote, PostKind::Question};
    auto tag = std::make_shared<TagVo>();
    // Row 1, for example, gives the name "投票" with the word for PostKind::Vote as its search type.
    tag->strTagName = m_blogTypes.at(row).strName;
    tag->strSearchType = postKindWord(kKinds[row % 3]);
    return tag;
}

} // namespace kerav
