#include "chat/group/ChooseChatGroupCell.h"

#include "core/model/GroupVo.h"

#include <QUrl>

namespace kerav {

ChooseChatGroupCell::ChooseChatGroupCell(QWidget *parent)
    : PictureNameCell(kReuseIdentifier, 42, kHeight, parent)
{}

void ChooseChatGroupCell::setEntity(const std::shared_ptr<GroupVo> &group)
{
    // The address is whole: no REST base goes before it.
    showPictureAndName(QUrl(group ? group->strGroupImage : QString()),
                       group ? group->strGroupName : QString());
}

} // namespace kerav
