#pragma once

#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <memory>

namespace kerav {

class Button;
class ImageView;
class Label;
class UserVo;

// A row of the follow and sign-up lists: picture, name, points level and a
// button that follows or unfollows the user in place. The record is the
// list's own, so the list sees the new follow state too.
class CommonUserListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommonUserListCell");
    static constexpr double kHeight = 60;

    explicit CommonUserListCell(QWidget *parent = nullptr);
    ~CommonUserListCell() override;

    void setEntity(const std::shared_ptr<UserVo> &user);
    const std::shared_ptr<UserVo> &entity() const { return m_user; }
    void attentionAction();

    // The screen over which the waiting overlay shows.
    QPointer<QWidget> parentController;

    Button *btnAttention = nullptr;
    ImageView *imgViewHeader = nullptr;
    ImageView *imgViewLevel = nullptr;
    Label *lblName = nullptr;
    QWidget *viewLine = nullptr;

    // The follow button's picture name for a state.
    static QString attentionImageName(bool attentioned);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<UserVo> m_user;
};

} // namespace kerav
