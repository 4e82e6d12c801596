#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kerav {

class IntegrationDetailVo;
class PagedList;

// One tab of the points history: the transactions received (0), spent (1)
// or earned as moderator (2), ten a page.
class IntegrationDetailModel : public QObject
{
    Q_OBJECT
public:
    explicit IntegrationDetailModel(qint64 pageType, QObject *parent = nullptr);
    ~IntegrationDetailModel() override;

    qint64 pageType() const { return m_pageType; }
    PagedList *list() const { return m_list; }

    // The tabs a user sees: the moderator's only with badge 1.
    static QStringList tabTitles(qint64 badge);
    // "+ 12.5" for a gain, "- 25" otherwise (0 included), and its colour.
    static QString amountText(double amount);
    static QColor amountColor(double amount);
    // "yyyy/MM/dd HH:mm" of a "yyyy-MM-dd HH:mm:ss" time; "" when it does
    // not read.
    static QString dateText(const QString &dateTime);
    // "共 <points> 分" of the moderator's header.
    static QString moderatorText(double points);

private:
    qint64 m_pageType;
    PagedList *m_list;
};

} // namespace kerav
