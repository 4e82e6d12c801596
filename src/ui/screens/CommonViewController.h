#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>

namespace kerav {

class Button;

// A screen under the container's system bar: a skinned back item, a skinned
// title, makers for one left and one right item, and a first-appearance flag.
class CommonViewController : public ViewController
{
    Q_OBJECT
public:
    explicit CommonViewController(QWidget *parent = nullptr);

    // When set, the screen puts its own back item each time it is about to
    // appear. Clear it before the screen first appears.
    bool isNeedBackItem() const { return m_isNeedBackItem; }
    void setIsNeedBackItem(bool need) { m_isNeedBackItem = need; }
    // From the end of viewDidLoad until the first viewDidDisappear.
    bool bFirstAppear() const { return m_bFirstAppear; }

    void setTitle(const QString &title) override;
    void setTitleImage(const QPixmap &image);
    // Colours the titles of the whole container's bar.
    void setTitleColor(const QColor &color);

    Button *getLeftButtonWithColor();

    // Each side's item is made once; later calls answer the first item. The
    // right item is placed on the screen's bar when made.
    BarButtonItem *leftBtnItemWithTitle(const QString &title);
    BarButtonItem *leftBtnItemWithImage(const QString &imageName);
    BarButtonItem *rightBtnItemWithTitle(const QString &title);
    BarButtonItem *rightBtnItemWithImage(const QString &imageName);
    BarButtonItem *leftBtnItem() const { return m_leftBtnItem; }
    BarButtonItem *rightBtnItem() const { return m_rightBtnItem; }

    // The back and left items' action: pops the container, animated; the
    // root of a presented container ends the presentation instead.
    virtual void backForePage();
    // The right item's action.
    virtual void righBarClick() {}

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void setTabBarHidden(bool hidden);
    void applyBaseBackground();

    bool m_isNeedBackItem = true;
    bool m_bFirstAppear = false;
    QPointer<BarButtonItem> m_leftBtnItem;
    QPointer<BarButtonItem> m_rightBtnItem;
    QPointer<BarButtonItem> m_backItem;
    QColor m_baseBackground;
};

} // namespace kerav
