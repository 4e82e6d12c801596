#pragma once

#include "core/model/DropDownDataVo.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QVariantAnimation;

namespace kerav {

class Button;
class ScrollView;

// Hears the filter panel.
class SuggestionFilterViewDelegate
{
public:
    virtual ~SuggestionFilterViewDelegate() = default;
    virtual void completedChooseState(const std::shared_ptr<DropDownDataVo> &state,
                                      const std::shared_ptr<DropDownDataVo> &department) = 0;
    virtual void cancelChooseFilter() = 0;
};

// The status × department panel of the suggestion list: two groups of
// toggle buttons, three a row, each group collapsed to one row or expanded
// to all. The entries are the list's own records: the panel numbers them
// 1000 + i (status) and 2000 + i (department); entry 0 of a group is its
// "全部", chosen whenever no button of the group is.
class SuggestionFilterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 54;
    static constexpr int kAnimationMs = 350;

    SuggestionFilterView(const QRectF &frame, const QList<std::shared_ptr<DropDownDataVo>> &state,
                         const QList<std::shared_ptr<DropDownDataVo>> &department, QWidget *parent = nullptr);

    void setDelegate(SuggestionFilterViewDelegate *delegate) { m_delegate = delegate; }
    // Shows the choices the list last confirmed; taps not confirmed go.
    void refreshViewState(const std::shared_ptr<DropDownDataVo> &state,
                          const std::shared_ptr<DropDownDataVo> &department);
    void showWithAnimation();
    // Closes and tells the delegate.
    void cancelChooseAnimated(bool animated);
    // Closes without telling.
    void dismissWithAnimation(bool animated);

    // A tap on the button of the tag.
    void chooseCondition(int tag);
    void resetChooseAction();
    void completeFilter();
    // Expands or collapses the status group (true) or the department group.
    void expandViewAction(bool stateGroup);
    // A group's container height: one row collapsed, every row expanded.
    static double groupHeight(qsizetype entries, bool expanded);

    bool bShow = false;
    std::shared_ptr<DropDownDataVo> dataState;
    std::shared_ptr<DropDownDataVo> dataDepartment;
    bool bExpandState = false;
    bool bExpandDepartment = false;
    Button *buttonWithTag(int tag) const;
    QLabel *lblChoosedState = nullptr;
    QLabel *lblChoosedDepartment = nullptr;
    Button *btnExpandState = nullptr;
    Button *btnExpandDepartment = nullptr;
    Button *btnConfirm = nullptr;
    Button *btnReset = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Group;
    Group &groupOf(int tag);
    void makeGroup(Group &group, const QString &title);
    void placeContent(double top);
    void layoutContent();
    void animateTo(double top, const std::function<void()> &done);
    // Moves the group's grid to its height over the panel's animation time.
    void animateGroup(Group &group);

    struct Group
    {
        QList<std::shared_ptr<DropDownDataVo>> entries;
        int base = 0;
        std::shared_ptr<DropDownDataVo> *choice = nullptr;
        bool *expanded = nullptr;
        QLabel **name = nullptr;
        Button **expand = nullptr;
        QWidget *header = nullptr;
        QWidget *container = nullptr;
        QList<Button *> buttons;
        // The grid's height as shown; it runs to groupHeight() as the group
        // opens or closes.
        double height = kRowHeight;
    };
    Group m_state;
    Group m_department;
    SuggestionFilterViewDelegate *m_delegate = nullptr;
    ScrollView *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_bottom = nullptr;
    QWidget *m_bottomRule = nullptr;
    double m_buttonWidth = 0;
    double m_top = 0;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace kerav
