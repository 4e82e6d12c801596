// What a web-view test program needs before anything starts, kept in the
// program itself so that it holds however the program is run: QtWebEngine
// without its sandbox (tests run as root) and without a GPU, and the
// sanitizer settings for QtWebEngine's own reports (see ARCHITECTURE.md).
#include <cstdlib>

extern "C" {

// QtWebEngine frees some objects with a mismatched delete.
const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
}

namespace {

struct WebEngineEnvironment
{
    WebEngineEnvironment()
    {
        // A child that tries the app's own start of the engine gets the
        // environment its parent chose.
        if (getenv("KERAV_TEST_APP_WEB_ENGINE"))
            return;
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
    }
};

const WebEngineEnvironment environment;

} // namespace
