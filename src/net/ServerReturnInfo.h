#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace kerav {

// The answer of every server call. A new record is a failure with nothing in
// it; the call fills it and hands it to the caller's block once.
class ServerReturnInfo
{
public:
    bool bSuccess = false;
    QString strErrorMsg; // null until a failure sets it
    QVariant data;       // meaning fixed per call; invalid when unset
    QVariant data2;
    QVariant data3;
};

// The last argument of every server call: called exactly once, on the main
// thread.
using ServerResultBlock = std::function<void(std::shared_ptr<ServerReturnInfo>)>;

} // namespace kerav
