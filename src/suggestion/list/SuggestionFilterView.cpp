/*
 * Shows two groups of choice buttons in a panel that slides down from its own top edge, and hands
 * the chosen pair to a delegate on confirmation. Both groups run through the same code: a Group
 * holds its entries and points at the panel's public members for its choice, label and expand
 * button. Taps change only the panel's choices until completeFilter() reports them. Geometry after
 * construction goes through layoutContent(), which works from m_top and the height of each group;
 * the slide and the expansion animate just those numbers and lay out again.
 */
#include "suggestion/list/SuggestionFilterView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionViews.h"
#include "ui/views/CommonViews.h"

#include <QVariantAnimation>

#include <cmath>

namespace kerav {

using namespace SuggestionViews;

namespace {

constexpr double kHeaderHeight = 44;
// The 44 of a button with 8 above and below it.
constexpr double kBottomHeight = 60;
// With the gap of 10 between rows this makes kRowHeight, 54; change them together.
constexpr double kButtonHeight = 44;
// Between two chips of a row: narrow, so that a long title keeps room
// inside its chip.
constexpr double kChipGap = 10;

} // namespace

SuggestionFilterView::SuggestionFilterView(const QRectF &frame,
                                           const QList<std::shared_ptr<DropDownDataVo>> &state,
                                           const QList<std::shared_ptr<DropDownDataVo>> &department,
                                           QWidget *parent)
    : QWidget(parent)
{
    Views::setFrame(this, frame);
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    // Three chips, two gaps and a margin of 12 on each side fill the width: 320 gives (320 - 24 -
    // 20) / 3 = 92. It must be set before makeGroup(), which places the chips with it.
    m_buttonWidth = (frame.width() - 24 - 2 * kChipGap) / 3;
    m_scroll = new ScrollView(this);
    m_scroll->setBounces(false);
    m_content = m_scroll->contentView();
    Views::setBackgroundColor(m_content, skin("Function_BK_Color"));
    // The values follow the order of Group's members. The pointers lead into this panel, so a
    // choice made through the group lands in dataState or dataDepartment. The lists are copied but
    // share their records with the caller, who therefore sees the numbers makeGroup() writes into
    // them.
    m_state = {state,   1000,    &dataState, &bExpandState, &lblChoosedState, &btnExpandState,
               nullptr, nullptr, {},         kRowHeight};
    m_department = {department,
                    2000,
                    &dataDepartment,
                    &bExpandDepartment,
                    &lblChoosedDepartment,
                    &btnExpandDepartment,
                    nullptr,
                    nullptr,
                    {},
                    kRowHeight};
    makeGroup(m_state, QStringLiteral("状态"));
    makeGroup(m_department, QStringLiteral("公司"));
    // The buttons stay in sight below the groups, which scroll when long.
    m_bottom = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    m_bottomRule = Views::makeView(m_bottom, QRectF(), skin("Wire_Frame_Color"));
    btnReset = new Button(Button::Custom, m_bottom);
    btnReset->setObjectName(QStringLiteral("SuggestionFilterReset"));
    btnReset->setTitle(QStringLiteral("重置"));
    btnReset->setTitleColor(skin("Menu_Title_Color"));
    btnReset->setBackgroundColor(skin("deveice_btnColor"));
    btnReset->setCornerRadius(5);
    connect(btnReset, &Button::clicked, this, &SuggestionFilterView::resetChooseAction);
    btnConfirm = new Button(Button::Custom, m_bottom);
    btnConfirm->setObjectName(QStringLiteral("SuggestionFilterConfirm"));
    btnConfirm->setTitle(QStringLiteral("确定"));
    Common::stylePrimaryButton(btnConfirm);
    connect(btnConfirm, &Button::clicked, this, &SuggestionFilterView::completeFilter);
    // Starts one full height above the panel's top edge. The panel itself stays put; its contents
    // slide in and out of it.
    m_top = -frame.height();
    layoutContent();
    hide();
}

// Entry 0 gets no button: it is the starting choice and the one a group falls back to. An empty
// group has no choice, an empty label and no buttons.
void SuggestionFilterView::makeGroup(Group &group, const QString &title)
{
    group.header = Views::makeView(m_content, QRectF(), skin("Function_BK_Color"));
    Label *heading = label(group.header, systemFont(15), skin("Tab_Item_Color"));
    heading->setText(title);
    Views::setFrame(heading, QRectF(12, 0, 80, kHeaderHeight));
    // The current choice in the accent that reads as text.
    *group.name = label(group.header, systemFont(14), skin("Accent_Deep_Color"));
    (*group.name)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *group.expand = new Button(Button::Custom, group.header);
    (*group.expand)->setImage(SkinManage::imageNamed(QStringLiteral("filter_arrow_down")));
    const bool stateGroup = group.base == 1000;
    connect(*group.expand, &Button::clicked, this, [this, stateGroup] { expandViewAction(stateGroup); });
    group.container = Views::makeView(m_content, QRectF(), skin("Function_BK_Color"));
    group.container->setObjectName(stateGroup ? QStringLiteral("SuggestionStateGrid")
                                              : QStringLiteral("SuggestionDepartmentGrid"));
    if (!group.entries.isEmpty()) {
        *group.choice = group.entries.first();
        (*group.choice)->nIndex = group.base;
        (*group.name)->setText((*group.choice)->strName);
    }
    for (int i = 1; i < group.entries.size(); ++i) {
        const auto &entry = group.entries.at(i);
        entry->nIndex = group.base + i;
        auto *button = new Button(Button::Custom, group.container);
        const int k = i - 1;
        // Entry 5 has k = 4, so it stands in row 1, column 1: with chips 92 wide that is x = 12 +
        // 102 = 114 and y = 10 + 54 = 64.
        Views::setFrame(button, QRectF(12 + (k % 3) * (m_buttonWidth + kChipGap),
                                       10 + (k / 3) * (kButtonHeight + 10), m_buttonWidth, kButtonHeight));
        button->setCornerRadius(5);
        button->setBackgroundColor(skin("deveice_btnColor"));
        button->setBackgroundColor(Common::primaryButtonColor(), Button::Selected);
        button->setTitle(entry->strName);
        button->setFont(systemFont(13));
        button->setTitleColor(skin("Menu_Title_Color"));
        button->setTitleColor(FixedColors::kOnFill, Button::Selected);
        Views::setTag(button, int(entry->nIndex));
        const int tag = int(entry->nIndex);
        connect(button, &Button::clicked, this, [this, tag] { chooseCondition(tag); });
        group.buttons << button;
    }
    Common::fitButtonTitles(group.buttons);
}

double SuggestionFilterView::groupHeight(qsizetype entries, bool expanded)
{
    if (!expanded)
        return kRowHeight;
    // The division is done in double so that a started row counts as a whole one: 5 entries give 2
    // rows, 108.
    return std::ceil(double(entries) / 3) * kRowHeight;
}

// Tags below 2000 belong to the status group, so its numbers, which start at 1000, must stay under
// that limit.
SuggestionFilterView::Group &SuggestionFilterView::groupOf(int tag)
{
    return tag < 2000 ? m_state : m_department;
}

// Tag 1003 is the button at index 2, since entry 0 has none; tag 1000 therefore gives null.
Button *SuggestionFilterView::buttonWithTag(int tag) const
{
    const Group &group = tag < 2000 ? m_state : m_department;
    const int i = tag - group.base;
    return i >= 1 && i <= group.buttons.size() ? group.buttons.at(i - 1) : nullptr;
}

// Works as a toggle with one choice per group: tapping 1002 chooses it and deselects the button
// before it, and tapping 1002 again returns to entry 0. Tags without a button, 1000 and 2000 among
// them, are ignored.
void SuggestionFilterView::chooseCondition(int tag)
{
    Group &group = groupOf(tag);
    const int i = tag - group.base;
    if (i < 1 || i >= group.entries.size())
        return;
    const auto entry = group.entries.at(i);
    std::shared_ptr<DropDownDataVo> &choice = *group.choice;
    if (choice && choice->nIndex == entry->nIndex) {
        if (Button *button = buttonWithTag(tag))
            button->setSelected(false);
        choice = group.entries.first();
    } else {
        if (choice && choice->nIndex != group.base) {
            if (Button *previous = buttonWithTag(int(choice->nIndex)))
                previous->setSelected(false);
        }
        choice = entry;
        if (Button *button = buttonWithTag(tag))
            button->setSelected(true);
    }
    (*group.name)->setText(choice ? choice->strName : QString());
}

// Choosing the current choice a second time switches it off, which also clears its button and
// restores the label. The delegate hears nothing of it.
void SuggestionFilterView::resetChooseAction()
{
    for (Group *group : {&m_state, &m_department}) {
        const auto &choice = *group->choice;
        if (choice && choice->nIndex > group->base && choice->nIndex < group->base + 1000)
            chooseCondition(int(choice->nIndex));
        if (!group->entries.isEmpty())
            *group->choice = group->entries.first();
    }
}

void SuggestionFilterView::refreshViewState(const std::shared_ptr<DropDownDataVo> &state,
                                            const std::shared_ptr<DropDownDataVo> &department)
{
    // The reset has to come first because chooseCondition() toggles: choosing 1002 while it is
    // still chosen would switch it off. Null or an entry 0 leaves the group at its first entry.
    resetChooseAction();
    if (state && state->nIndex > 1000 && state->nIndex < 2000)
        chooseCondition(int(state->nIndex));
    if (department && department->nIndex > 2000)
        chooseCondition(int(department->nIndex));
}

void SuggestionFilterView::expandViewAction(bool stateGroup)
{
    Group &group = stateGroup ? m_state : m_department;
    *group.expanded = !*group.expanded;
    (*group.expand)
        ->setImage(SkinManage::imageNamed(*group.expanded ? QStringLiteral("filter_arrow_up")
                                                          : QStringLiteral("filter_arrow_down")));
    animateGroup(group);
}

void SuggestionFilterView::animateGroup(Group &group)
{
    // The grid owns its run, which goes on beside the panel's slide.
    for (auto *running :
         group.container->findChildren<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly))
        running->stop();
    // The run starts from the height shown now, so a second tap midway turns the grid back from
    // where it is. The old run was stopped first and, cut short, emits no finished, so its target
    // is not applied.
    const double target = groupHeight(group.entries.size(), *group.expanded);
    auto *animation = new QVariantAnimation(group.container);
    animation->setDuration(kAnimationMs);
    animation->setStartValue(group.height);
    animation->setEndValue(target);
    Group *shown = &group;
    connect(animation, &QVariantAnimation::valueChanged, this, [this, shown](const QVariant &value) {
        shown->height = value.toDouble();
        layoutContent();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, shown, target] {
        shown->height = target;
        layoutContent();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Without a delegate the panel stays open. The delegate hears the choices before the slide out
// begins.
void SuggestionFilterView::completeFilter()
{
    if (!m_delegate)
        return;
    m_delegate->completedChooseState(dataState, dataDepartment);
    dismissWithAnimation(true);
}

void SuggestionFilterView::showWithAnimation()
{
    bShow = true;
    show();
    raise();
    Sheets::opened(this, [this] { cancelChooseAnimated(true); });
    animateTo(0, {});
}

// The sheet is reported closed at once, but bShow stays true and the panel visible until the slide
// ends. Without animation a running slide is stopped first, so that it cannot move the contents
// afterwards.
void SuggestionFilterView::dismissWithAnimation(bool animated)
{
    Sheets::closed(this);
    auto done = [this] {
        hide();
        bShow = false;
    };
    if (!animated) {
        if (m_animation)
            m_animation->stop();
        placeContent(-height());
        done();
        return;
    }
    animateTo(-height(), done);
}

void SuggestionFilterView::cancelChooseAnimated(bool animated)
{
    dismissWithAnimation(animated);
    if (m_delegate)
        m_delegate->cancelChooseFilter();
}

void SuggestionFilterView::animateTo(double top, const std::function<void()> &done)
{
    // A run stopped midway does not emit finished, so a closing slide cut short by
    // showWithAnimation() does not hide the panel. The new run goes on from m_top, where the old
    // one left the contents.
    if (m_animation)
        m_animation->stop();
    auto *animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setDuration(kAnimationMs);
    animation->setStartValue(m_top);
    animation->setEndValue(top);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placeContent(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, top, done] {
        placeContent(top);
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SuggestionFilterView::placeContent(double top)
{
    m_top = top;
    layoutContent();
}

void SuggestionFilterView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void SuggestionFilterView::layoutContent()
{
    if (!m_content)
        return;
    const double w = width();
    double y = 0;
    for (Group *group : {&m_state, &m_department}) {
        Views::setFrame(group->header, QRectF(0, y, w, kHeaderHeight));
        Views::setFrame(*group->name, QRectF(92, 0, w - 92 - 44, kHeaderHeight));
        Views::setFrame(*group->expand, QRectF(w - 44, 0, 44, kHeaderHeight));
        y += kHeaderHeight;
        // This is the height of the moment, not the final one. At 54 only the row at 10 shows; the
        // next, at 64, appears once the height passes 64.
        const double h = group->height;
        Views::setFrame(group->container, QRectF(0, y, w, h));
        // Rows out of the grid's height are not drawn; one it cuts while it
        // opens or closes shows its part.
        for (int i = 0; i < group->buttons.size(); ++i)
            group->buttons.at(i)->setVisible(10 + (i / 3) * (kButtonHeight + 10) < h);
        y += h;
    }
    m_scroll->setContentSize(QSizeF(w, y));
    // Collapsed groups need 2 * (44 + 54) = 196. A panel 500 high shows them whole with the
    // buttons right below; one 240 high leaves 180, so the groups scroll and the rule appears.
    const double shown = std::min(y, std::max(0.0, height() - kBottomHeight));
    Views::setFrame(m_scroll, QRectF(0, m_top, w, shown));
    Views::setFrame(m_bottom, QRectF(0, m_top + shown, w, kBottomHeight));
    m_bottom->raise();
    // A rule marks where the groups run on under the buttons.
    Views::setFrame(m_bottomRule, QRectF(0, 0, w, 0.5));
    m_bottomRule->setVisible(y > shown);
    // The confirm button takes the rest of the row: at a width of 320 it starts at 114 and is 194
    // wide, two chips and their gap.
    const double confirmX = 12 + m_buttonWidth + kChipGap;
    Views::setFrame(btnReset, QRectF(12, 8, m_buttonWidth, kButtonHeight));
    Views::setFrame(btnConfirm, QRectF(confirmX, 8, w - confirmX - 12, kButtonHeight));
}

} // namespace kerav
