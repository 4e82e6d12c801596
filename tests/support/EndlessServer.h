#pragma once

#include "support/Wait.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kerav::test {

// A server in another process answering every request, on a connection of
// its own, with an endless body of the type given, as fast as the loopback
// takes it; a request for /moved/PATH is first sent on to /PATH (301).
class EndlessServer
{
public:
    explicit EndlessServer(const QByteArray &contentType)
    {
        m_perl.start(QStringLiteral("perl"), {QStringLiteral("-MIO::Socket::INET"), QStringLiteral("-e"),
                                              QString::fromLatin1(kScript).replace(
                                                  QStringLiteral("TYPE"), QString::fromLatin1(contentType))});
        if (m_perl.waitForStarted() && waitUntil([this] { return m_perl.canReadLine(); }))
            m_port = m_perl.readLine().trimmed().toInt();
    }
    ~EndlessServer()
    {
        m_perl.kill();
        m_perl.waitForFinished();
    }

    bool isListening() const { return m_port > 0; }
    // The address of path on it.
    QString url(const QString &path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
    }

private:
    static constexpr const char *kScript = R"(
$SIG{PIPE} = 'IGNORE';
$SIG{CHLD} = 'IGNORE';
my $s = IO::Socket::INET->new(LocalAddr => '127.0.0.1', LocalPort => 0, Listen => 20, ReuseAddr => 1) or die;
$| = 1;
print $s->sockport, "\n";
my $b = 'x' x 65536;
while (my $c = $s->accept) {
    if (fork() == 0) {
        my $line = <$c>;
        while (<$c>) { last if /^\r?\n$/ }
        if ($line =~ m{^\S+ /moved/(\S*)}) {
            print $c "HTTP/1.1 301 Moved Permanently\r\nLocation: /$1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            exit 0;
        }
        print $c "HTTP/1.1 200 OK\r\nContent-Type: TYPE\r\nConnection: close\r\n\r\n";
        while (print $c $b) {}
        exit 0;
    }
    close $c;
}
)";

    QProcess m_perl;
    int m_port = 0;
};

} // namespace kerav::test
