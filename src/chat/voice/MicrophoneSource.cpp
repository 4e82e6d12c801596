#include "chat/voice/MicrophoneSource.h"

#include "chat/Log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace kerav {

MicrophoneSource::MicrophoneSource() = default;

MicrophoneSource::~MicrophoneSource()
{
    stop();
}

bool MicrophoneSource::start(Sink sink, QString *error)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        if (error)
            *error = QStringLiteral("没有可用的麦克风");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        if (error)
            *error = QStringLiteral("麦克风不支持 8 kHz 单声道录音");
        return false;
    }
    m_source = std::make_unique<QAudioSource>(device, format);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        qCWarning(lcChat) << "microphone did not start" << m_source->error();
        m_source.reset();
        if (error)
            *error = QStringLiteral("麦克风无法启动");
        return false;
    }
    QObject::connect(m_device, &QIODevice::readyRead, m_device, [device = m_device, sink] {
        if (device)
            sink(device->readAll());
    });
    return true;
}

void MicrophoneSource::stop()
{
    if (m_device)
        QObject::disconnect(m_device, nullptr, nullptr, nullptr);
    if (m_source)
        m_source->stop();
    m_source.reset();
    m_device.clear();
}

} // namespace kerav
