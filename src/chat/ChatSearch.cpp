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
    field->setPlaceholderText(QStringLiteral("搜索"));
    field->setClearButtonEnabled(true);
    Utils::addSearchMagnifier(field);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 6px solid %1; border-radius: 10px; padding: 0 6px;"
                       " background: %2; color: %3; font-size: 14px; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")).name(),
                 SkinManage::colorNamed(QStringLiteral("Function_BK_Color")).name(),
                 SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    return field;
}

QPushButton *ChatSearch::makeCancelButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("取消"), parent);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #ef6f58; font-size: 15px; background: %1; }")
            .arg(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")).name()));
    button->hide();
    return button;
}

void ChatSearch::layout(QLineEdit *field, QPushButton *cancel, bool searching, double top, double width)
{
    const double cancelWidth = searching ? kCancelWidth : 0;
    Views::setFrame(field, QRectF(0, top, width - cancelWidth, kRowHeight));
    Views::setFrame(cancel, QRectF(width - cancelWidth, top, cancelWidth, kRowHeight));
    cancel->setVisible(searching);
}

} // namespace kerav
