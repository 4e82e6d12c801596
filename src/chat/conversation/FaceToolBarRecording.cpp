// The hold-to-talk recording of the chat input bar.
#include "chat/conversation/AudioTipView.h"
#include "chat/conversation/ChatFileName.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/conversation/FaceToolBarDelegate.h"
#include "chat/conversation/HoldButton.h"
#include "chat/voice/AudioRecorder.h"
#include "chat/voice/AudioSession.h"
#include "chat/voice/MicrophonePermission.h"
#include "core/audio/VoiceConverter.h"
#include "core/skin/SkinManage.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cmath>

namespace kerav {

namespace {

// The 28 and 20 go to setBackgroundImage with each picture, so the plain and highlighted
// backgrounds are drawn with the same values.
void setNormalBackground(HoldButton *button, const QString &name)
{
    button->setBackgroundImage(SkinManage::imageNamed(name), Button::Normal, 28, 20);
}

} // namespace

// A refused microphone or a recording already under way returns before any state changes. If
// preparing fails, bRecording drops back to false while the tip stays up; the release that follows
// reaches recordStop, which then only hides it.
void FaceToolBar::recordStart()
{
    if (MicrophonePermission::isRefused()) {
        Common::tipAlert(QStringLiteral("请在“系统设置-隐私-麦克风”选项中，允许%1访问你的麦克风。")
                             .arg(QStringLiteral("青禾圈")));
        return;
    }
    if (bRecording)
        return;
    audioTipView->updateView(AudioTipView::Recording, 0);
    bRecording = true;
    AudioSession::setCategory(AudioSession::PlayAndRecord);

    strCurrPath = QDir(Utils::getTempPath()).filePath(ChatFileName::make(QStringLiteral("wav")));
    recorder = std::make_unique<AudioRecorder>(strCurrPath);
    recorder->setMeteringEnabled(true);
    QString error;
    if (recorder->prepareToRecord(&error)) {
        if (delegateFaceToolBar)
            delegateFaceToolBar->recordAudioStateChanged(true);
        timerAudio->start();
        recorder->record();
    } else {
        recorder.reset();
        bRecording = false;
        // No microphone is not something to try again.
        Common::tipAlert(error == AudioInputSource::noMicrophoneText()
                             ? error
                             : QStringLiteral("录音失败，请重新尝试.%1").arg(error));
    }
}

// Passes KeepState because dragExit and dragEnter choose the tip's state, not the tick.
void FaceToolBar::timerAudioSignal()
{
    updateAudioSignal(AudioTipView::KeepState);
}

void FaceToolBar::updateAudioSignal(qint64 state)
{
    if (!recorder)
        return;
    const double t = recorder->currentTime();
    // The length limit is enforced here: the first tick past kMaxSeconds ends the clip as a normal
    // stop, so it is sent and not dropped.
    if (t > kMaxSeconds) {
        recordStop();
        return;
    }
    recorder->updateMeters();
    // Turns decibels into a linear level: 0 dB gives 1, -20 dB gives 0.1. The cap keeps a level
    // below 1. Past 50 seconds the same argument carries the seconds left instead.
    const double level = std::pow(10.0, 0.05 * recorder->peakPowerForChannel(0));
    const float value = t > 50 ? float(kMaxSeconds - t) : float(std::min(level, 0.99999));
    audioTipView->updateView(state, value);
}

void FaceToolBar::recordStop()
{
    setNormalBackground(btnRecord, QStringLiteral("VoiceBtn_Black"));
    if (!bRecording) {
        audioTipView->hideView();
        return;
    }
    // The time must be read first, since tackleRecordFinished destroys the recorder.
    const double t = recorder ? recorder->currentTime() : 0;
    tackleRecordFinished();
    const QString amrPath = VoiceConverter::wavToAmr(strCurrPath);
    // Whole seconds, rounded down: 0.9 becomes 0 and is refused as too short, 7.8 is sent as "7".
    // The too-short tip has to follow tackleRecordFinished, which hides the tip.
    const auto seconds = qint64(std::floor(t));
    if (seconds < 1) {
        audioTipView->updateView(AudioTipView::TooShort, 0);
        removeClipFiles();
        return;
    }
    if (amrPath.isEmpty()) {
        // Nothing usable to send: say so rather than hand over a missing file.
        removeClipFiles();
        Common::tipAlert(QStringLiteral("录音失败，请重新尝试.%1").arg(QStringLiteral("录音无法转换")));
        return;
    }
    audioTipView->hideView();
    if (delegateFaceToolBar)
        delegateFaceToolBar->sendAudioAction(amrPath, QString::number(seconds));
}

void FaceToolBar::recordCancel()
{
    // Remembered because tackleRecordFinished clears the flag. Without it, a cancel with no
    // recording running would delete the previous clip, whose path strCurrPath still holds and
    // which may already have been handed to the delegate.
    const bool wasRecording = bRecording;
    tackleRecordFinished();
    setNormalBackground(btnRecord, QStringLiteral("VoiceBtn_Black"));
    if (wasRecording)
        removeClipFiles();
}

void FaceToolBar::dragExit()
{
    if (!bRecording)
        return;
    audioTipView->updateView(AudioTipView::ReleaseToCancel, 0);
    setNormalBackground(btnRecord, QStringLiteral("VoiceBtn_BlackHL"));
}

void FaceToolBar::dragEnter()
{
    if (!bRecording)
        return;
    audioTipView->show();
    // Sets the tip back to Recording at once instead of waiting for a tick. It can also end the
    // clip if the limit has just passed.
    updateAudioSignal(AudioTipView::Recording);
}

void FaceToolBar::tackleRecordFinished()
{
    timerAudio->stop();
    audioTipView->hideView();
    // Makes a repeated call harmless: the delegate hears of a stop only if something was running.
    if (!recorder && !bRecording)
        return;
    if (recorder)
        recorder->stop();
    recorder.reset();
    bRecording = false;
    if (delegateFaceToolBar)
        delegateFaceToolBar->recordAudioStateChanged(false);
}

void FaceToolBar::removeClipFiles() const
{
    // Both files go, as the conversion may already have written the AMR beside the WAV.
    QFile::remove(strCurrPath);
    QFile::remove(VoiceConverter::siblingPath(strCurrPath, QStringLiteral("amr")));
}

} // namespace kerav
