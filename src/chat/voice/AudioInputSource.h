#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// Where recorded sound comes from: 8 kHz, mono, 16-bit little-endian PCM
// handed to a sink on the main thread as it arrives. The app records from the
// default microphone through QtMultimedia; tests install a factory that makes
// a source they feed themselves.
class AudioInputSource
{
public:
    using Sink = std::function<void(const QByteArray &pcm)>;
    using Factory = std::function<std::unique_ptr<AudioInputSource>()>;

    virtual ~AudioInputSource() = default;

    // Starts delivering; false with a readable reason when it cannot (no
    // microphone, a format it cannot give, a device that failed).
    virtual bool start(Sink sink, QString *error) = 0;
    virtual void stop() = 0;

    // The reason start() gives on a machine without a microphone.
    static QString noMicrophoneText() { return QStringLiteral("没有可用的麦克风"); }

    // A new source from the installed factory (the microphone by default).
    static std::unique_ptr<AudioInputSource> create();
    // An empty factory puts the microphone back.
    static void setFactory(Factory factory);
};

} // namespace kerav
