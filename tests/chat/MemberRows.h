#pragma once

// Members as the chat tests list them, and the ids a list shows.
#include "core/model/UserVo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kerav::test {

inline std::shared_ptr<UserVo> member(const QString &id, const QString &name, const QString &jp = QString(),
                                      const QString &qp = QString())
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = id;
    user->strUserName = name;
    user->strJP = jp;
    user->strQP = qp;
    return user;
}

inline QStringList ids(const QList<std::shared_ptr<UserVo>> &users)
{
    QStringList out;
    for (const auto &user : users)
        out << user->strUserID;
    return out;
}

} // namespace kerav::test
