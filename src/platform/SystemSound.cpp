#include "platform/SystemSound.h"

#include "platform/ResetRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace kerav {

namespace {

SystemSound::Recorder &recorder()
{
    static SystemSound::Recorder instance;
    return instance;
}

const ResetRegistry::Entry reset("SystemSound", [] { recorder() = {}; });

} // namespace

void SystemSound::play(const QString &resource)
{
    if (recorder()) {
        recorder()(resource);
        return;
    }
    // One effect per sound, kept for the run so a repeat starts at once.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect> &effect = effects[resource];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    }
    effect->play();
}

void SystemSound::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

} // namespace kerav
