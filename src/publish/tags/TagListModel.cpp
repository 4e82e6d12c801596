/*
 * Loads the tags and keeps the marks and their count in step. Earlier choices and the server's
 * list may arrive in either order, since both paths end in bind, which matches them by ID.
 */
#include "publish/tags/TagListModel.h"

#include "core/model/TagVo.h"
#include "net/provider/ServerProviderPublish.h"

namespace kerav {

TagListModel::TagListModel(QObject *parent) : ServerModel(parent)
{}

void TagListModel::load()
{
    ServerProvider::getTagVoListByType(
        QStringLiteral("O"),
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_tags = info->data.value<QList<std::shared_ptr<TagVo>>>();
            m_loaded = true;
            bind();
        }));
}

void TagListModel::initBindChoosedData(const QList<std::shared_ptr<TagVo>> &chosen)
{
    m_bound = chosen;
    m_openedWithTags = !chosen.isEmpty();
    bind();
}

// Rebuilds all marks from the bound tags, so marks toggled since then are lost when a load
// completes.
void TagListModel::bind()
{
    m_selected = 0;
    for (const auto &tag : std::as_const(m_tags))
        tag->bChecked = false;
    for (const auto &given : std::as_const(m_bound)) {
        if (!given)
            continue;
        for (const auto &tag : std::as_const(m_tags)) {
            // Skipping marked records keeps the count right: the same ID bound twice against one
            // record counts as 1.
            if (tag->strID == given->strID && !tag->bChecked) {
                tag->bChecked = true;
                ++m_selected;
                break;
            }
        }
    }
    emit changed();
}

bool TagListModel::toggle(qsizetype row)
{
    if (row < 0 || row >= m_tags.size())
        return false;
    const auto &tag = m_tags.at(row);
    // The limit stops only new marks; with three set, a marked tag can still be cleared, leaving
    // two.
    if (!tag->bChecked && !m_unlimited && m_selected >= kMaxTags) {
        emit bubbleRequested(kTooMany);
        return false;
    }
    tag->bChecked = !tag->bChecked;
    m_selected += tag->bChecked ? 1 : -1;
    emit changed();
    return true;
}

QList<std::shared_ptr<TagVo>> TagListModel::chosen() const
{
    QList<std::shared_ptr<TagVo>> out;
    for (const auto &tag : m_tags)
        if (tag->bChecked)
            out << tag;
    return out;
}

} // namespace kerav
