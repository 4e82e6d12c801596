#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::ServerProvider {

// The file's bytes as the body of "mobile/attachment/fileUpload?fn=<name>".
// data: the parsed reply as it came (a QJsonValue).
void uploadAttachment(const QString &path, WriteBlock result);

} // namespace kerav::ServerProvider
