#pragma once

#include "platform/ui/TableViewCell.h"

#include <QString>

#include <memory>

class QLabel;

namespace kerav {

class ChooseUserCellDelegate;
class ImageView;
class UserVo;

// What the pickers' user rows share: the delegate, the record, the check
// mark with its pictures' names, the avatar and the name. A row with a
// delegate follows the delegate's chosen list (writing its answer into the
// record); one without shows the record's own flags.
class ChooseUserRow : public TableViewCell
{
    Q_OBJECT
public:
    // The pictures of the mark: chosen, not chosen, chosen for good.
    struct Marks
    {
        QString checked;
        QString unchecked;
        QString locked;
    };

    void setDelegate(ChooseUserCellDelegate *delegate) { m_delegate = delegate; }
    void updateCheckImage(bool checked);

    ImageView *imgViewCheck = nullptr;
    ImageView *imgViewHead = nullptr;
    QLabel *lblName = nullptr;
    // The name of the mark shown now.
    QString strCheckImage;

protected:
    ChooseUserRow(const char *reuseIdentifier, Marks marks, QWidget *parent);

    // Keeps user and shows its mark, avatar and name; false for none.
    bool showUser(const std::shared_ptr<UserVo> &user);

private:
    // The mark a row shows for user, after the delegate's answer.
    static QString checkImageFor(UserVo &user, ChooseUserCellDelegate *delegate, const Marks &marks);

    Marks m_marks;
    ChooseUserCellDelegate *m_delegate = nullptr;
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
