#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kerav::test {

// Every endpoint of ServerURL (by its getter's name) with the kind of the
// calls that send to it. A new endpoint needs a row here.
const QList<QPair<QString, CallKind>> &endpointKinds();
std::optional<CallKind> endpointKind(const QString &getter);

// The getters whose address a sent URL is: the longest endpoint address
// that is the URL itself or the URL's start before an appended id or value
// (several getters may share an address). The chat session suffix is ignored.
QStringList endpointsOfURL(const QString &url);

// Why a request sent to url as kind disagrees with the list: its endpoint is
// listed with the other kind, or with none. Empty when it agrees or when the
// URL is no endpoint's (a scanned sign-in path).
QString sentKindMismatch(const QString &url, CallKind kind);

// Checks every request the program's tests send against the list.
void watchSentKinds();

} // namespace kerav::test
