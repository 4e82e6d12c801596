#pragma once

#include <functional>

namespace kerav {

class NetworkBackend;

// QtNetwork's side of the app, loaded with the first request, cookie, cached
// picture or address asked for: after the app's window has painted.
class NetworkModule
{
public:
    using Loader = std::function<NetworkBackend *()>;

    NetworkModule() = delete;

    // Null when the module cannot load (logged once): every request then
    // fails at once, and no cookie or cached picture is kept.
    static NetworkBackend *backend();
    // Tests answer backend() with their own loader (one answering null
    // stands for a module that cannot load); an empty one loads the module.
    static void setLoader(Loader loader);
};

} // namespace kerav
