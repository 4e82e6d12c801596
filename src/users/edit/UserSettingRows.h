#pragma once

#include <QList>

#include <memory>

namespace kerav {

class UserEditVo;
class UserVo;

// The rows of one's own profile settings, in four sections, from a user
// record: the avatar; name, real name, phone, company, title, signature;
// gender and birthday; QQ and e-mail.
class UserSettingRows
{
public:
    using Section = QList<std::shared_ptr<UserEditVo>>;

    static QList<Section> rowsFor(const UserVo &user);
    // "女" / "0", "男" / "1", else "" / "2".
    static std::pair<QString, QString> genderValue(qint64 gender);
};

} // namespace kerav
