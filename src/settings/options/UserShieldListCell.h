/*
 * Declares the table cell for a shielded user: setEntity gives it the user, and a tap on its
 * button reports that user through a signal for the owner to act on.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QPushButton;

namespace kerav {

class ImageView;
class Label;
class UserVo;

// A shielded user with the button that lifts the shield (restoreTapped).
class UserShieldListCell : public TableViewCell
{
    Q_OBJECT
public:
    // layoutSubviews places its views for this height: 10 + 40 + 10 for the avatar.
    static constexpr double kHeight = 60;
    static const QString kReuseIdentifier; // "UserShieldListCell"

    explicit UserShieldListCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<UserVo> &user);
    std::shared_ptr<UserVo> entity() const { return m_user; }
    void restoreAction();
    void prepareForReuse() override;

    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    Label *lblInfo = nullptr;
    QPushButton *btnRestore = nullptr;

signals:
    void restoreTapped(const std::shared_ptr<UserVo> &user);

protected:
    void layoutSubviews() override;

private:
    // While this is null, restoreAction emits nothing.
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
