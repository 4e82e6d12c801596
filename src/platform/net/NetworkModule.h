#pragma once

namespace kerav {

class NetworkBackend;

// QtNetwork's side of the app, loaded with the first request, cookie, cached
// picture or address asked for: after the app's window has painted.
class NetworkModule
{
public:
    NetworkModule() = delete;

    // Null when the module cannot load (logged once): every request then
    // fails, and no cookie or cached picture is kept.
    static NetworkBackend *backend();
};

} // namespace kerav
