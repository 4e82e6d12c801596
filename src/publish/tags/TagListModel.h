#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class TagVo;

// The tags a share may carry and which of them are chosen: up to three,
// marked in the records themselves, delivered in the server's order.
class TagListModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kMaxTags = 3;
    static inline const QString kTooMany = QStringLiteral("最多只能添加3个标签");

    explicit TagListModel(QObject *parent = nullptr);

    // Without a limit any number of tags may be marked and done needs only
    // the list (the second chooser).
    void setUnlimited(bool unlimited) { m_unlimited = unlimited; }

    // Loads the list ("O" tags); a failure is told and a later load tries
    // again.
    void load();
    bool isLoaded() const { return m_loaded; }
    // The composer's chosen tags, marked again after every load.
    void initBindChoosedData(const QList<std::shared_ptr<TagVo>> &chosen);

    QList<std::shared_ptr<TagVo>> tags() const { return m_tags; }
    int selectedCount() const { return m_selected; }
    // Flips a tag's mark; false (and a tip) when a fourth would be marked.
    bool toggle(qsizetype row);
    // Done with no marks is allowed only when the chooser opened with tags,
    // so that all of them can be removed; never before the list is there,
    // which would drop the composer's tags unseen.
    bool canFinish() const { return m_loaded && (m_unlimited || m_selected > 0 || m_openedWithTags); }
    QList<std::shared_ptr<TagVo>> chosen() const;

signals:
    void changed();

private:
    void bind();

    QList<std::shared_ptr<TagVo>> m_tags;
    QList<std::shared_ptr<TagVo>> m_bound;
    int m_selected = 0;
    bool m_loaded = false;
    bool m_openedWithTags = false;
    bool m_unlimited = false;
};

} // namespace kerav
