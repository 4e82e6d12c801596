#pragma once

#include <QString>

#include <utility>

namespace kerav {

enum class CallKind { Read, Write };

// An address of the server with the kind of the calls that send to it. The
// sends take it beside a call of the same kind (reading() or writing()), so a
// write's address sent as a read, or a read's as a write, does not compile.
// Only ServerURL makes one; it reads as its text wherever a QString is taken.
template <CallKind K> class EndpointURL
{
public:
    static constexpr CallKind kind = K;

    const QString &text() const { return m_url; }
    operator QString() const { return m_url; }
    friend bool operator==(const EndpointURL &url, const QString &text) { return url.m_url == text; }

private:
    friend class ServerURL;
    explicit EndpointURL(QString url) : m_url(std::move(url)) {}

    QString m_url;
};

using ReadURL = EndpointURL<CallKind::Read>;
using WriteURL = EndpointURL<CallKind::Write>;

} // namespace kerav
