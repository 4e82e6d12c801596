/*
 * Builds the search field and its cancel button and places them as one row. The makers take their
 * colours from the skin when called, and layout has to run again whenever the width or the
 * searching state changes.
 */
#include "chat/ChatSearch.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>
#include <QPushButton>

namespace kerav {

namespace {
constexpr double kRowHeight = 44;
constexpr double kCancelWidth = 50;
} // namespace

QLineEdit *ChatSearch::makeField(QWidget *parent)
{
    auto *field = new SearchField(parent);
    field->setObjectName(QStringLiteral("ChatSearchField"));
    field->setPlaceholderText(QStringLiteral("搜索"));
    field->setClearButtonEnabled(true);
    // A flat bar in the skin's field colour, as every other screen's search;
    // it fills its row, whatever lies under it.
    Utils::styleSearchField(field);
    // Auto-fill paints with the Window role by default, so the Base colour is copied there.
    QPalette pal = field->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    field->setPalette(pal);
    field->setAutoFillBackground(true);
    return field;
}

QPushButton *ChatSearch::makeCancelButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("取消"), parent);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; font-size: 15px; background: %2; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")).name(),
                 SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")).name()));
    button->hide();
    return button;
}

// At width 375 a running search gives the field 325 points and puts the button at 325. Otherwise
// the field takes all 375 and the button has no width and is hidden.
void ChatSearch::layout(QLineEdit *field, QPushButton *cancel, bool searching, double top, double width)
{
    const double cancelWidth = searching ? kCancelWidth : 0;
    Views::setFrame(field, QRectF(0, top, width - cancelWidth, kRowHeight));
    Views::setFrame(cancel, QRectF(width - cancelWidth, top, cancelWidth, kRowHeight));
    cancel->setVisible(searching);
}

} // namespace kerav
