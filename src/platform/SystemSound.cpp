#include "platform/SystemSound.h"

#include "platform/ResetRegistry.h"
#include "platform/UserDefaults.h"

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

const ResetRegistry::Entry systemSoundReset("SystemSound", [] { recorder() = {}; });

const QString kEnabledKey = QStringLiteral("BuiltInSoundEnabled");

} // namespace

bool SystemSound::isEnabled()
{
    return !UserDefaults::hasKey(kEnabledKey) || UserDefaults::boolForKey(kEnabledKey);
}

void SystemSound::setEnabled(bool enabled)
{
    UserDefaults::setBool(enabled, kEnabledKey);
}

void SystemSound::play(const QString &resource)
{
    if (!isEnabled())
        return;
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
