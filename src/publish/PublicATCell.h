#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class UserVo;

// The composer's row of mentioned users: an "@" icon, a title and up to ten
// avatars in two lines of five.
class PublicATCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicATCell");

    explicit PublicATCell(QWidget *parent = nullptr);

    void setEntity(const QList<std::shared_ptr<UserVo>> &users);
    // The row's height for so many users.
    static double heightFor(qsizetype users);
    QList<ImageView *> avatars() const { return m_avatars; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_imgViewIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QWidget *m_viewContainer = nullptr;
    ImageView *m_accessory = nullptr;
    QList<ImageView *> m_avatars;
};

} // namespace kerav
