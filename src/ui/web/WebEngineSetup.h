#pragma once

#include <QString>
#include <QStringList>

namespace kerav {

// What the web engine needs from the process before it starts. Its failures
// do not come back as errors: started as root with its sandbox on, Chromium
// ends the whole process, and so does Qt when the engine's helper program is
// missing. The app avoids both.
class WebEngineSetup
{
public:
    WebEngineSetup() = delete;

    // As root the engine starts without its sandbox, which Chromium refuses
    // to run there (the app runs as root on a fresh machine); canStart() says
    // so once. Changes the environment, so it runs first in main(), before
    // any thread starts; later calls do nothing.
    static void prepareEnvironment();

    // Whether the engine's helper program is where the engine looks for it;
    // without it no view gets an engine and every load fails. As root, the
    // first call logs that pages open without the sandbox.
    static bool canStart();
    // Makes the OpenGL context the engine shares its drawings with, once,
    // before the engine loads: loaded after the application started, the
    // engine needs it, and does without Qt::AA_ShareOpenGLContexts, which
    // makes it before the app's first frame (on X, with the whole GL stack).
    static void shareGraphicsContext();
    // Where the engine looks for its helper program: $QTWEBENGINEPROCESS_PATH
    // alone when set, else Qt's program folder, then the app's own folder.
    static QStringList helperCandidates();

    static bool isRoot();
};

} // namespace kerav
