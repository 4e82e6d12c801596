#pragma once

#include "platform/ui/TableViewCell.h"

#include <QPixmap>
#include <QPointer>

#include <memory>

class QLabel;

namespace kerav {

class ChooseUserCellDelegate;
class ImageView;
class UserVo;

// A user with a check mark in the choosers. With a delegate the mark and the
// record's flags follow the delegate's chosen list; without one the mark
// shows the record's own flags.
class ChooseUserOldCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "ChooseUserOldCell";
    static constexpr double kHeight = 60;

    explicit ChooseUserOldCell(QWidget *parent = nullptr);

    void setDelegate(ChooseUserCellDelegate *delegate) { m_delegate = delegate; }
    // Fills the row for user (a new or a reused row).
    void initWithUserVo(const std::shared_ptr<UserVo> &user);
    void updateCheckImage(bool checked);

    // The mark a row shows for user, after the delegate's answer (which it
    // writes into the record): "select_user_group", "unselect_user_group"
    // or "select_user_group_unedit".
    static QString checkImageFor(UserVo &user, ChooseUserCellDelegate *delegate, const QString &checked,
                                 const QString &unchecked, const QString &locked);

    ImageView *imgViewChkBtn = nullptr;
    ImageView *imgViewHead = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblPosition = nullptr;
    // The name of the mark shown now.
    QString strCheckImage;

protected:
    void layoutSubviews() override;

private:
    ChooseUserCellDelegate *m_delegate = nullptr;
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
