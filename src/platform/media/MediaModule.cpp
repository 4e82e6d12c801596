/*
 * Finds the media backend, from an installed loader or else from the loadable module, and plays
 * short sounds through it.
 */
#include "platform/media/MediaModule.h"

#include "platform/LoadableModule.h"
#include "platform/ResetRegistry.h"
#include "platform/media/MediaBackend.h"

#include <QUrl>

namespace kerav {

namespace {

MediaModule::Loader &loader()
{
    static MediaModule::Loader instance;
    return instance;
}

const ResetRegistry::Entry mediaModuleReset("MediaModule loader", [] { loader() = {}; });

} // namespace

MediaBackend *MediaModule::backend()
{
    if (loader())
        return loader()();
    // Runs once, and a null result is kept too: a failed load is not tried again.
    static MediaBackend *const instance = [] {
        auto *entry =
            LoadableModule::function<KeravMediaBackend>(QStringLiteral("kerav_media"), KERAV_MEDIA_BACKEND);
        return entry ? entry() : nullptr;
    }();
    return instance;
}

void MediaModule::playSound(const QString &resource)
{
    if (MediaBackend *media = backend())
        media->playSound(QUrl(QStringLiteral("qrc") + resource));
}

void MediaModule::setLoader(Loader value)
{
    loader() = std::move(value);
}

} // namespace kerav
