#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace kerav {

class MenuVo;
class TableView;

// Hears the choice of a drop-down menu; both operations are optional.
class DropDownListViewDelegate
{
public:
    virtual ~DropDownListViewDelegate() = default;
    virtual void completedChooseMenu(const std::shared_ptr<MenuVo> &menu) {}
    virtual void cancelChooseMenu() {}
};

// A one-choice menu that slides down from the top of its frame over a dimmed
// screen. It removes itself from its parent when dismissed; the screen makes
// a new one for the next showing.
class DropDownListView : public QWidget, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kFadeInMs = 100;
    static constexpr int kSlideMs = 350;
    static constexpr int kFadeOutMs = 150;
    static constexpr double kRowHeight = 44;

    DropDownListView(const QRectF &frame, const QList<std::shared_ptr<MenuVo>> &menu,
                     QWidget *parent = nullptr);
    ~DropDownListView() override;

    void showWithAnimation();
    void dismissWithAnimation(bool animated);
    void cancelChooseAnimated(bool animated);

    void setDelegate(DropDownListViewDelegate *delegate) { m_delegate = delegate; }
    bool bShow = false;
    QList<std::shared_ptr<MenuVo>> aryMenu;
    TableView *tableViewMenu = nullptr;

    // The view's opacity (1 when shown).
    double alpha() const;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override { return kRowHeight; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

signals:
    // The view has left its parent.
    void removed();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setAlpha(double alpha);
    void setTableTop(double y);
    double tableHeight() const;
    QVariantAnimation *animate(double from, double to, int ms, const std::function<void(double)> &step);
    void removeFromSuperview();

    DropDownListViewDelegate *m_delegate = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointer<QVariantAnimation> m_animation;
    // Set once the menu starts leaving: taps on it go unheard from then on,
    // so the delegate hears one answer per showing.
    bool m_dismissing = false;
};

} // namespace kerav
