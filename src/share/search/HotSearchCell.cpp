/*
 * Shows two tags side by side, each half a button with a label over it. setFirstData() stores the
 * pair and sets both texts; a click goes through buttonAction(), which looks up the stored tag at
 * that moment and emits tagTapped. A reused cell therefore reports the tag it was given last.
 */
#include "share/search/HotSearchCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "share/search/SearchViews.h"

#include <QLabel>

namespace kerav {

HotSearchCell::HotSearchCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    // Each half has its own button with its own highlight, so the row as a whole shows no
    // selection.
    setSelectionStyle(SelectionNone);
    const QColor background = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(background);
    for (int i = 0; i < 2; ++i) {
        auto *left = new QWidget(contentView());
        left->setAutoFillBackground(true);
        QPalette palette = left->palette();
        palette.setColor(QPalette::Window, background);
        left->setPalette(palette);
        auto *button = new Button(contentView());
        button->setBackgroundColor(background, Button::Highlighted);
        QLabel *label = SearchViews::label(contentView(), 15, QStringLiteral("Menu_Title_Color"));
        // The label lies over its sibling button and would otherwise take the clicks made on the
        // text.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(button, &Button::clicked, this, [this, i] { buttonAction(i); });
        (i == 0 ? leftView1 : leftView2) = left;
        (i == 0 ? btnTapItem1 : btnTapItem2) = button;
        (i == 0 ? lblSearchItem1 : lblSearchItem2) = label;
    }
    sepLine = SearchViews::line(contentView(), QRectF());
}

void HotSearchCell::setFirstData(const std::shared_ptr<TagVo> &first, const std::shared_ptr<TagVo> &second)
{
    m_first = first;
    m_second = second;
    // The first tag's type colours both halves, so a pair is expected to come from one section; a
    // null first tag gives the same colour as a type other than "essence".
    const bool essence = first && first->strSearchType == QLatin1String("essence");
    const QColor color = SkinManage::colorNamed(essence ? QStringLiteral("Menu_Title_Color")
                                                        : QStringLiteral("Tab_Item_Color"));
    SearchViews::setTextColor(lblSearchItem1, color);
    SearchViews::setTextColor(lblSearchItem2, color);
    lblSearchItem1->setText(first ? first->strTagName : QString());
    lblSearchItem2->setText(second ? second->strTagName : QString());
}

void HotSearchCell::buttonAction(int index)
{
    // An empty half has a null tag, so its click emits nothing.
    const std::shared_ptr<TagVo> tag = index == 0 ? m_first : m_second;
    if (tag)
        emit tagTapped(tag);
}

void HotSearchCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // With a width of 320 the right button covers 160 to 320, its label 172 to 308, and the
    // dividing line stands at 160.
    const double half = width() / 2;
    const double h = height();
    for (int i = 0; i < 2; ++i) {
        const double x = i * half;
        Views::setFrame(i == 0 ? leftView1 : leftView2, QRectF(x, 0, 12, h));
        Views::setFrame(i == 0 ? btnTapItem1 : btnTapItem2, QRectF(x, 0, half, h));
        Views::setFrame(i == 0 ? lblSearchItem1 : lblSearchItem2, QRectF(x + 12, 0, half - 24, h));
    }
    Views::setFrame(sepLine, QRectF(half, 12, 0.5, h - 24));
}

} // namespace kerav
