#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kerav::test {

// Every endpoint of ServerURL (by its getter's name) with the kind of the
// calls that send to it and their method ("GET", "POST"; empty for an
// endpoint nothing sends to yet). A new endpoint needs a row here.
struct EndpointKind
{
    QString getter;
    CallKind kind;
    QString method;
};
const QList<EndpointKind> &endpointKinds();
std::optional<CallKind> endpointKind(const QString &getter);
QString endpointMethod(const QString &getter);

// The getters whose address a sent URL is: the longest endpoint address
// that is the URL itself or the URL's start before an appended id or value
// (several getters may share an address). The chat session suffix is ignored.
QStringList endpointsOfURL(const QString &url);

// Why a request sent to url with method as kind disagrees with the list: no
// endpoint of its address takes the method, the ones that do are listed with
// the other kind, or one has no kind. Empty when it agrees or when the URL is
// no endpoint's (a scanned sign-in path).
QString sentKindMismatch(const QString &url, const QString &method, CallKind kind);

// Checks every request the program's tests send against the list.
void watchSentKinds();

} // namespace kerav::test
