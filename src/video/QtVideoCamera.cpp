#include "video/QtVideoCamera.h"

#include "video/Log.h"
#include "video/VideoFrameView.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

namespace kerav {

namespace {

QCameraDevice deviceAt(VideoCamera::Position position)
{
    const auto inputs = QMediaDevices::videoInputs();
    const QCameraDevice::Position wanted =
        position == VideoCamera::Front ? QCameraDevice::FrontFace : QCameraDevice::BackFace;
    for (const QCameraDevice &device : inputs)
        if (device.position() == wanted)
            return device;
    // A desktop camera tells no side: it serves as the back one.
    return position == VideoCamera::Back ? QMediaDevices::defaultVideoInput() : QCameraDevice();
}

} // namespace

QtVideoCamera::QtVideoCamera(QObject *parent)
    : VideoCamera(parent), m_session(std::make_unique<QMediaCaptureSession>())
{
    m_recorder = new QMediaRecorder(this);
    QMediaFormat format(QMediaFormat::QuickTime);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setQuality(QMediaRecorder::NormalQuality);
    m_session->setRecorder(m_recorder);
    if (!QMediaDevices::audioInputs().isEmpty()) {
        m_audio = new QAudioInput(this);
        m_session->setAudioInput(m_audio);
    }
    useCamera(Back);

    connect(m_recorder, &QMediaRecorder::recorderStateChanged, this,
            [this](QMediaRecorder::RecorderState state) {
                if (state == QMediaRecorder::RecordingState && !m_started) {
                    m_started = true;
                    emit recordingStarted();
                } else if (state == QMediaRecorder::StoppedState && !m_path.isEmpty()) {
                    const QString path = m_path;
                    const QString error = m_error;
                    m_path.clear();
                    m_error.clear();
                    m_started = false;
                    emit recordingFinished(path, error);
                }
            });
    connect(m_recorder, &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString &text) {
                m_error = text.isEmpty() ? QStringLiteral("录制失败") : text;
                qCWarning(lcVideo) << "recording failed:" << text;
                if (m_recorder->recorderState() == QMediaRecorder::StoppedState && !m_path.isEmpty()) {
                    const QString path = m_path;
                    m_path.clear();
                    m_started = false;
                    emit recordingFinished(path, m_error);
                    m_error.clear();
                }
            });
}

QtVideoCamera::~QtVideoCamera()
{
    // The session refers to the camera, microphone and recorder.
    m_session.reset();
}

void QtVideoCamera::useCamera(Position position)
{
    const QCameraDevice device = deviceAt(position);
    if (device.isNull())
        return;
    const bool active = m_camera && m_camera->isActive();
    if (m_camera)
        m_camera->deleteLater();
    m_camera = new QCamera(device, this);
    m_position = position;
    m_session->setCamera(m_camera);
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error != QCamera::NoError)
            emit failed(text.isEmpty() ? QStringLiteral("相机不可用") : text);
    });
    if (active)
        m_camera->start();
}

QWidget *QtVideoCamera::makePreview(QWidget *parent)
{
    auto *view = new VideoFrameView(true, parent);
    m_session->setVideoSink(view->videoSink());
    m_camera->start();
    return view;
}

void QtVideoCamera::startRecording(const QString &path)
{
    if (!m_path.isEmpty())
        return;
    m_path = path;
    m_error.clear();
    m_started = false;
    if (!m_camera->isActive())
        m_camera->start();
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_recorder->record();
}

void QtVideoCamera::stopRecording()
{
    if (!m_path.isEmpty())
        m_recorder->stop();
}

void QtVideoCamera::stop()
{
    stopRecording();
    m_camera->stop();
}

bool QtVideoCamera::switchPosition()
{
    const Position next = m_position == Back ? Front : Back;
    if (deviceAt(next).isNull())
        return false;
    useCamera(next);
    return true;
}

bool QtVideoCamera::isTorchModeSupported(TorchMode mode) const
{
    return m_camera->isTorchModeSupported(QCamera::TorchMode(mode));
}

void QtVideoCamera::setTorchMode(TorchMode mode)
{
    if (isTorchModeSupported(mode))
        m_camera->setTorchMode(QCamera::TorchMode(mode));
}

void QtVideoCamera::focusAt(const QPointF &point)
{
    if (m_camera->isFocusModeSupported(QCamera::FocusModeAutoNear))
        m_camera->setFocusMode(QCamera::FocusModeAuto);
    if (m_camera->supportedFeatures() & QCamera::Feature::CustomFocusPoint)
        m_camera->setCustomFocusPoint(point);
    if (m_camera->isExposureModeSupported(QCamera::ExposureAuto))
        m_camera->setExposureMode(QCamera::ExposureAuto);
}

} // namespace kerav
