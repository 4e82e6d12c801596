#pragma once

#include <QString>
#include <QUrl>

namespace kerav {

// What the job web pages decide, without views.
namespace JobWebPage {

// The address of a job page as a URL, its spaces and other characters
// escaped (escapes already there are kept).
QUrl pageUrl(const QString &address);
// Only web addresses are followed inside a job page.
bool follows(const QUrl &url);
// The workbench page: the address the server gave, or the workbench prefix
// with the account as its query value.
QString workbenchAddress(const QString &serverAddress, const QString &account);

} // namespace JobWebPage

} // namespace kerav
