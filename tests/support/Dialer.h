#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace kerav::test {

// Receives the "tel:" addresses handed to the system for dialling, while it
// lives.
class Dialer : public QObject
{
    Q_OBJECT
public:
    Dialer() { QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "dial"); }
    ~Dialer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("tel")); }

    QList<QUrl> dialled;

public slots:
    void dial(const QUrl &url) { dialled.append(url); }
};

} // namespace kerav::test
