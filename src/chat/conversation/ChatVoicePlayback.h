#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>

namespace kerav {

class ChatContentVo;
class NetReply;
class ImageView;
class VoicePlayer;

// A conversation's voice clips, one playing at a time: a clip missing from
// the device is fetched first (without holding the screen), kept in the
// audio folder under its file id, decoded to WAV on a worker and played. While a clip
// plays the proximity sensor moves the sound between earpiece and
// loudspeaker.
class ChatVoicePlayback : public QObject
{
    Q_OBJECT
public:
    explicit ChatVoicePlayback(QObject *parent = nullptr);
    ~ChatVoicePlayback() override;

    bool bAudioPlaying = false;
    std::weak_ptr<ChatContentVo> chatContentVoAudio;
    std::unique_ptr<VoicePlayer> audioPlayer;
    QList<QPixmap> aryReceiverAudioIcon;
    QList<QPixmap> arySenderAudioIcon;

    // A tap on a voice bubble.
    void tackleAudioAction(const std::shared_ptr<ChatContentVo> &message, ImageView *icon);
    void startAudioPlaying(const std::shared_ptr<ChatContentVo> &message);
    void stopAudioPlaying();
    void sensorStateChange();
    // A recording started or ended.
    void recordAudioStateChanged(bool recording);

    // Where a clip is kept: the audio folder, the file id with ".amr". Ids
    // come from the server or a push, so anything but letters, digits, "-"
    // and "_" makes no path at all (empty).
    static QString clipPath(const ChatContentVo &message);
    // A clip is being fetched.
    bool isFetching() const { return !m_fetch.isNull(); }

signals:
    // The cells must show the changed playing state.
    void reloadRequested();
    // Recording locks the message list.
    void listLockChanged(bool locked);
    // A short tip for the screen's view.
    void tipRequested(const QString &text);

private:
    void playFile(const std::shared_ptr<ChatContentVo> &message, const QString &amrPath);
    void playerFinished();

    QPointer<NetReply> m_fetch;
    // Counts starts and stops, so a decoding that ends late plays nothing.
    quint64 m_playRequest = 0;
};

} // namespace kerav
