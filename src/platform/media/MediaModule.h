#pragma once

#include <QString>

#include <functional>

namespace kerav {

class MediaBackend;

// QtMultimedia's side of the app, loaded with the first sound, player,
// camera or recording.
class MediaModule
{
public:
    using Loader = std::function<MediaBackend *()>;

    MediaModule() = delete;

    // Null when the module cannot load (logged once): sound stays silent and
    // the cameras and the microphone answer as on a machine without them.
    static MediaBackend *backend();
    // Plays a short sound from a Qt resource path (":/sounds/x.wav").
    static void playSound(const QString &resource);
    // Tests answer backend() with their own loader (one answering null
    // stands for a module that cannot load); an empty one loads the module.
    static void setLoader(Loader loader);
};

} // namespace kerav
