#pragma once

#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace kerav {

class Button;
class ImageView;
class UserVo;

// A user row with a follow button that follows or unfollows in place.
class FollowUserCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("FollowUserCell");

    explicit FollowUserCell(QWidget *parent = nullptr);
    ~FollowUserCell() override;

    void setEntity(const std::shared_ptr<UserVo> &user);
    std::shared_ptr<UserVo> entity() const { return m_user; }
    // The follow button's action.
    void attentionAction();
    void prepareForReuse() override;

    ImageView *imgViewHeader = nullptr;
    QLabel *lblName = nullptr;
    ImageView *imgViewLevel = nullptr;
    QLabel *lblInfo = nullptr;
    Button *btnAttention = nullptr;
    // The screen that carries the waiting overlay of a follow request.
    QPointer<QWidget> parentController;

protected:
    void layoutSubviews() override;

private:
    void showAttention();

    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
