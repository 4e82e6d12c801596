#pragma once

#include <QJsonValue>
#include <QString>

namespace kerav {

// The result of every analytics service call: state 1 with the parsed reply
// on success, state 0 with an error text otherwise.
class MACommonReturn
{
public:
    QString msg;
    qint32 state = 0;
    QJsonValue data;
};

} // namespace kerav
