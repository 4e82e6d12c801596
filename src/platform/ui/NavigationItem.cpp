/*
 * Holds what a screen wants in the bar and emits changed() when a setter or a watched button item
 * alters it, so a listener needs just the one signal.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

namespace kerav {

NavigationItem::NavigationItem(QObject *parent) : QObject(parent)
{}

void NavigationItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

NavigationItem::~NavigationItem()
{
    // A title view with a parent is left to that parent to delete; deleting it here would pull it
    // out of a bar still showing it.
    if (m_titleView && !m_titleView->parentWidget())
        delete m_titleView.data();
}

void NavigationItem::setTitleView(QWidget *view)
{
    if (m_titleView == view)
        return;
    // The item owns its title view; a replaced one goes unless a bar shows it
    // (the bar drops it on its next rebuild).
    if (m_titleView && !m_titleView->parentWidget())
        delete m_titleView.data();
    m_titleView = view;
    if (view)
        view->hide();
    emit changed();
}

void NavigationItem::watch(BarButtonItem *item)
{
    if (!item)
        return;
    // Setting the same item again adds no second connection. When an item is destroyed its
    // QPointer is already null as changed() goes out, so listeners find no item there.
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    connect(item, &QObject::destroyed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    m_left = item;
    watch(item);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    m_right = item;
    watch(item);
    emit changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem *item)
{
    m_back = item;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace kerav
