#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// Plays one WAV file. The app plays through the media module's player;
// tests install a factory that makes a player they finish themselves.
class VoicePlayer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<VoicePlayer>()>;

    // False when the file cannot be played.
    virtual bool play(const QString &wavPath) = 0;
    virtual void stop() = 0;

    static std::unique_ptr<VoicePlayer> create();
    static void setFactory(Factory factory);

signals:
    // The clip ended, or playing failed (a decoding error, an interruption).
    void finished(bool successfully);
};

} // namespace kerav
