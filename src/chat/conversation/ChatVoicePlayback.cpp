/*
 * Plays one voice message at a time, going from tap to local file or download, then decoding, then
 * the player. The steps after the tap run asynchronously, so each one checks on its return that
 * its message is still the wanted one. That is judged by chatContentVoAudio, bAudioPlaying and the
 * counter m_playRequest, which starts and stops both raise. Failures and the normal end meet in
 * stopAudioPlaying, which resets the state and has the cells redrawn.
 */
#include "chat/conversation/ChatVoicePlayback.h"

#include "chat/ChatNotices.h"
#include "chat/Log.h"
#include "chat/voice/AudioSession.h"
#include "chat/voice/ProximitySensor.h"
#include "chat/voice/VoicePlayer.h"
#include "core/CommonSession.h"
#include "core/CommonValidate.h"
#include "core/audio/VoiceConverter.h"
#include "core/model/ChatContentVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "net/ReplyBounds.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/ReplyDoor.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include "platform/ui/ImageView.h"
#include "ui/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kerav {

namespace {

bool isOwn(const ChatContentVo &message)
{
    // With nobody logged in no message counts as own, so the receiver's icons are used.
    const auto user = Common::getCurrentUserVo();
    return user && message.strVestId == user->strUserID;
}

} // namespace

ChatVoicePlayback::ChatVoicePlayback(QObject *parent) : QObject(parent)
{
    for (int i = 0; i < 4; ++i) {
        aryReceiverAudioIcon << SkinManage::imageNamed(QStringLiteral("ReceiverVoiceNodePlaying00%1").arg(i));
        arySenderAudioIcon << SkinManage::imageNamed(QStringLiteral("SenderVoiceNodePlaying00%1").arg(i));
    }
    NotificationCenter::defaultCenter().addObserver(ChatNotices::kProximityChanged, this,
                                                    [this](const Notification &) { sensorStateChange(); });
}

ChatVoicePlayback::~ChatVoicePlayback()
{
    if (m_fetch)
        m_fetch->abort();
    ProximitySensor::setProximityMonitoringEnabled(false);
    if (audioPlayer)
        audioPlayer->stop();
    // The message can outlive this object, and a flag left set would keep its bubble shown as
    // playing.
    if (const auto playing = chatContentVoAudio.lock())
        playing->bAudioPlaying = false;
}

QString ChatVoicePlayback::clipPath(const ChatContentVo &message)
{
    // An id such as "ab_1" gives "ab_1.amr" in the audio folder, while "../x" or an id of 129
    // characters gives an empty path.
    static const WholeMatch safe("[A-Za-z0-9_-]{1,128}");
    if (!safe(message.strFileID))
        return {};
    return QStringLiteral("%1/%2.amr").arg(Utils::getKerav2AudioPath(), message.strFileID);
}

void ChatVoicePlayback::tackleAudioAction(const std::shared_ptr<ChatContentVo> &message, ImageView *icon)
{
    if (!message)
        return;
    if (icon)
        icon->setImage(QPixmap());
    const bool own = isOwn(*message);
    // Something is playing or being prepared. A tap on the same bubble only stops it; a tap on
    // another stops the old message and falls through to start the new one.
    if (bAudioPlaying) {
        const auto previous = chatContentVoAudio.lock();
        stopAudioPlaying();
        if (previous == message) {
            bAudioPlaying = false;
            message->bAudioPlaying = false;
            if (icon)
                icon->setImage(SkinManage::imageNamed(own ? QStringLiteral("SenderVoiceNodePlaying")
                                                          : QStringLiteral("ReceiverVoiceNodePlaying")));
            return;
        }
        if (previous)
            previous->bAudioPlaying = false;
    }
    // The state is set before startAudioPlaying, because the download and decoding handlers
    // compare against it and drop their result when it does not match. The bubble therefore shows
    // as playing during the fetch too; a failure takes that back through stopAudioPlaying.
    bAudioPlaying = true;
    chatContentVoAudio = message;
    message->bAudioPlaying = true;
    if (icon)
        icon->setImage((own ? arySenderAudioIcon : aryReceiverAudioIcon).value(0));
    emit reloadRequested();
    startAudioPlaying(message);
}

void ChatVoicePlayback::startAudioPlaying(const std::shared_ptr<ChatContentVo> &message)
{
    // Makes a decoding that is still under way for an earlier request out of date.
    ++m_playRequest;
    AudioSession::setCategory(AudioSession::Playback);
    AudioSession::setActive(true);
    const QString path = clipPath(*message);
    if (path.isEmpty()) {
        qCWarning(lcChat) << "voice clip without a usable file id";
        stopAudioPlaying();
        return;
    }
    ProximitySensor::setProximityMonitoringEnabled(true);
    if (QFileInfo(path).isFile()) {
        playFile(message, path);
        return;
    }
    // Only web addresses are fetched; any other scheme ends the playback here.
    const QUrl url(message->strFileURL);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        stopAudioPlaying();
        return;
    }
    // Fetched in the background; the tap may be undone before it arrives.
    if (m_fetch)
        m_fetch->abort();
    // The address came from the message: it goes without the session.
    NetReply *reply = NetworkAccess::fetcher()->get(NetRequest(url));
    m_fetch = reply;
    // Held weakly, so a slow download does not keep a message alive that the conversation has
    // dropped.
    const std::weak_ptr<ChatContentVo> wanted = message;
    // No more is taken than the longest recording can fill, within the call
    // deadline.
    const auto passed = ReplyBounds::of(TransferKind::Voice).watch(reply);
    connect(reply, &NetReply::finished, this, [this, reply, wanted, path, passed] {
        reply->deleteLater();
        // A newer fetch may already have taken this place and must not be forgotten.
        if (m_fetch == reply)
            m_fetch.clear();
        const auto message = wanted.lock();
        const bool current = message && chatContentVoAudio.lock() == message && bAudioPlaying;
        // The bounds are looked at before the cancel test, so a transfer that broke one is logged
        // and ends its playback even if it finished as cancelled.
        const ReplyBounds::Passed bound = passed();
        if (bound.tooLarge || bound.timedOut) {
            qCWarning(lcChat) << "voice clip longer than a recording can be, or too slow";
            if (current)
                stopAudioPlaying();
            return;
        }
        // A clip that is no longer wanted leaves quietly: the playing state may by now belong to
        // another message.
        if (reply->error() == NetReply::OperationCanceledError || !current)
            return;
        const QByteArray bytes = reply->error() == NetReply::NoError ? ReplyDoor::read(reply) : QByteArray();
        // The clip appears under its name only with commit. A half-written file at that path would
        // pass the isFile test on the next tap and be played as if complete.
        QSaveFile file(path);
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            stopAudioPlaying();
            return;
        }
        playFile(message, path);
    });
}

void ChatVoicePlayback::playFile(const std::shared_ptr<ChatContentVo> &message, const QString &amrPath)
{
    // Decoding a minute of speech is no work for the main thread; the tap may
    // be undone, or another bubble tapped, before it ends.
    const quint64 asked = m_playRequest;
    const std::weak_ptr<ChatContentVo> wanted = message;
    Dispatch::global<QString>([amrPath] { return VoiceConverter::amrToWav(amrPath); },
                              [this, asked, wanted](const QString &wav) {
                                  const auto message = wanted.lock();
                                  if (asked != m_playRequest || !bAudioPlaying || !message ||
                                      chatContentVoAudio.lock() != message)
                                      return;
                                  if (wav.isEmpty()) {
                                      stopAudioPlaying();
                                      return;
                                  }
                                  audioPlayer = VoicePlayer::create();
                                  // Queued, so an end reported from within play() is handled after
                                  // that call has returned.
                                  connect(audioPlayer.get(), &VoicePlayer::finished, this,
                                          &ChatVoicePlayback::playerFinished, Qt::QueuedConnection);
                                  if (!audioPlayer->play(wav))
                                      stopAudioPlaying();
                              },
                              this);
}

void ChatVoicePlayback::playerFinished()
{
    stopAudioPlaying();
}

void ChatVoicePlayback::stopAudioPlaying()
{
    // May be called with nothing playing. chatContentVoAudio is left as it is, so what tells a
    // stopped message from a playing one is bAudioPlaying.
    ++m_playRequest;
    ProximitySensor::setProximityMonitoringEnabled(false);
    bAudioPlaying = false;
    // The flag is already down here, so the aborted reply's handler finds itself not current and
    // does not stop a second time.
    if (m_fetch)
        m_fetch->abort();
    if (audioPlayer) {
        audioPlayer->stop();
        // Released later: this may run inside the player's own signal.
        audioPlayer.release()->deleteLater();
    }
    if (const auto message = chatContentVoAudio.lock()) {
        message->bAudioPlaying = false;
        emit reloadRequested();
    }
}

void ChatVoicePlayback::sensorStateChange()
{
    if (ProximitySensor::proximityState()) {
        AudioSession::setCategory(AudioSession::PlayAndRecord);
    } else {
        AudioSession::setCategory(AudioSession::Playback);
        // The tip is given for the way back to the loudspeaker only, not for the change to the
        // earpiece.
        emit tipRequested(QStringLiteral("已从听筒切换回扬声器播放"));
    }
}

void ChatVoicePlayback::recordAudioStateChanged(bool recording)
{
    // Both the start and the end of a recording reach the list, but only the start stops playback,
    // and the end does not resume it.
    emit listLockChanged(recording);
    if (recording)
        stopAudioPlaying();
}

} // namespace kerav
