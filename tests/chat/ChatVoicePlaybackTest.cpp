/*
 * Follows a voice clip from the tap on its bubble to the end of its sound, with FakePlayer in
 * place of real audio output. A tap goes to tackleAudioAction(), which finds the clip on the
 * device or fetches it; it is then decoded on a worker and handed to a player from the factory.
 * The result comes back through the event loop, so tests wait with WAIT_FOR or finishDecoding()
 * before they count what was played. FakePlayer keeps its records in statics shared by the tests,
 * and SetUp() clears the played list and the stop count.
 */
#include "chat/conversation/ChatVoicePlayback.h"
#include "chat/voice/AudioSession.h"
#include "chat/voice/ProximitySensor.h"
#include "chat/voice/VoicePlayer.h"
#include "core/CommonSession.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/VoiceConverter.h"
#include "core/model/ChatContentVo.h"
#include "core/model/UserVo.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace kerav {
namespace {

// A player the test finishes; it remembers what it played.
class FakePlayer : public VoicePlayer
{
public:
    // Static because the playback makes its players through the factory, so a test never holds one
    // directly.
    static inline QStringList played;
    static inline FakePlayer *current = nullptr;
    static inline int stops = 0;
    ~FakePlayer() override
    {
        // A newer player may already have taken the place; only the current one may clear the
        // pointer.
        if (current == this)
            current = nullptr;
    }
    bool play(const QString &wavPath) override
    {
        // The path is recorded even when the file is missing. The result then tells the playback
        // whether the decoded file really was there.
        played << wavPath;
        current = this;
        return QFile::exists(wavPath);
    }
    void stop() override { ++stops; }
    // Reports a clip played to its end; stop() above only counts and emits nothing.
    void end() { emit finished(true); }
};

QByteArray oneSecondClip()
{
    // AMR narrowband runs at 8000 samples a second, so 8000 samples make one second, or 50 frames
    // of 160.
    return AmrCodec::encode(std::vector<qint16>(8000, 1000)).value();
}

std::shared_ptr<ChatContentVo> clip(const QString &fileID, const QString &url = QString())
{
    auto vo = std::make_shared<ChatContentVo>();
    vo->nContentType = ChatContentTypeAudio;
    vo->strContent = QStringLiteral("1");
    vo->strFileID = fileID;
    vo->strFileURL = url;
    vo->strVestId = QStringLiteral("peer");
    return vo;
}

class ChatVoicePlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakePlayer::played.clear();
        FakePlayer::stops = 0;
        // Has to be set before the first tap, so that no real player is made.
        VoicePlayer::setFactory([] { return std::make_unique<FakePlayer>(); });
        auto me = std::make_shared<UserVo>();
        me->strUserID = QStringLiteral("me");
        Common::setCurrentUserVo(me);
    }
    // A clip already on the device.
    std::shared_ptr<ChatContentVo> storedClip(const QString &id)
    {
        auto vo = clip(id);
        // Written where the playback itself looks, so the clip is found without a fetch. The file
        // closes on return, before any test taps the clip.
        QFile file(ChatVoicePlayback::clipPath(*vo));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oneSecondClip());
        return vo;
    }

    // Lets every decoding end and deliver its result.
    static void finishDecoding()
    {
        // The order matters: the workers must be done before the events are drained, or a late
        // result would still be queued when the test goes on.
        QThreadPool::globalInstance()->waitForDone();
        test::drainEvents();
    }

    ChatVoicePlayback playback;
};

TEST_F(ChatVoicePlaybackTest, TapPlaysTapAgainStopsOtherBubbleSwitches)
{
    auto first = storedClip(QStringLiteral("f1"));
    auto second = storedClip(QStringLiteral("f2"));

    playback.tackleAudioAction(first, nullptr);
    EXPECT_TRUE(playback.bAudioPlaying);
    EXPECT_TRUE(first->bAudioPlaying);
    EXPECT_TRUE(ProximitySensor::isProximityMonitoringEnabled());
    // Decoded on a worker: nothing plays before the main loop runs again.
    EXPECT_TRUE(FakePlayer::played.isEmpty());
    WAIT_FOR(FakePlayer::played.size() == 1);
    EXPECT_TRUE(FakePlayer::played.first().endsWith(QStringLiteral("/Audio/f1.wav")));

    playback.tackleAudioAction(second, nullptr);
    EXPECT_FALSE(first->bAudioPlaying);
    EXPECT_TRUE(second->bAudioPlaying);
    WAIT_FOR(FakePlayer::played.size() == 2);

    playback.tackleAudioAction(second, nullptr);
    EXPECT_FALSE(second->bAudioPlaying);
    EXPECT_FALSE(playback.bAudioPlaying);
    EXPECT_FALSE(ProximitySensor::isProximityMonitoringEnabled());
    // Stopping the second clip starts no player, so the count stays at 2.
    EXPECT_EQ(FakePlayer::played.size(), 2);

    // A decoding that ends after its tap was undone, or after another bubble
    // was tapped, plays nothing.
    playback.tackleAudioAction(first, nullptr);
    // The taps start f1, stop it, start it again and then switch to f2. Three decodings are begun,
    // but only the last is still wanted, so the count goes from 2 to 3.
    playback.tackleAudioAction(first, nullptr);
    playback.tackleAudioAction(first, nullptr);
    playback.tackleAudioAction(second, nullptr);
    finishDecoding();
    ASSERT_EQ(FakePlayer::played.size(), 3);
    EXPECT_TRUE(FakePlayer::played.last().endsWith(QStringLiteral("/Audio/f2.wav")));
}

TEST_F(ChatVoicePlaybackTest, EndOfClipAndRecordingStopPlayback)
{
    auto first = storedClip(QStringLiteral("f1"));
    playback.tackleAudioAction(first, nullptr);
    WAIT_FOR(FakePlayer::current != nullptr);
    // The fake never finishes by itself; this ends the clip as a real player would.
    FakePlayer::current->end();
    WAIT_FOR(!playback.bAudioPlaying);
    EXPECT_FALSE(first->bAudioPlaying);

    QSignalSpy lock(&playback, &ChatVoicePlayback::listLockChanged);
    playback.tackleAudioAction(first, nullptr);
    // Recording begins while the clip may still be decoding. The count must stay at 1 at the end,
    // so the late result is dropped.
    playback.recordAudioStateChanged(true);
    EXPECT_FALSE(playback.bAudioPlaying);
    playback.recordAudioStateChanged(false);
    // One signal locks the list when recording starts and one unlocks it when recording ends.
    ASSERT_EQ(lock.size(), 2);
    EXPECT_TRUE(lock.at(0).at(0).toBool());
    EXPECT_FALSE(lock.at(1).at(0).toBool());
    finishDecoding();
    EXPECT_EQ(FakePlayer::played.size(), 1);
}

TEST_F(ChatVoicePlaybackTest, ProximityMovesTheSoundAndTellsWhenItComesBack)
{
    QSignalSpy tips(&playback, &ChatVoicePlayback::tipRequested);
    ProximitySensor::reportState(true); // nothing plays: the sensor is off
    EXPECT_EQ(AudioSession::category(), AudioSession::Playback);

    playback.tackleAudioAction(storedClip(QStringLiteral("f1")), nullptr);
    // No wait for the player here: the sensor counts from the tap on, even while the clip is still
    // being decoded.
    ProximitySensor::reportState(true);
    EXPECT_EQ(AudioSession::category(), AudioSession::PlayAndRecord);
    ProximitySensor::reportState(false);
    EXPECT_EQ(AudioSession::category(), AudioSession::Playback);
    // Two sensor changes but one tip: only the return to the loudspeaker is announced.
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips.at(0).at(0).toString(), QStringLiteral("已从听筒切换回扬声器播放"));
}

TEST_F(ChatVoicePlaybackTest, MissingClipIsFetchedOnceAndKept)
{
    test::FakeServer server;
    server.on("GET", "/files/c9.amr", test::FakeServer::Reply::text(oneSecondClip(), 200, "audio/amr"));
    server.on("GET", "/files/gone.amr", test::FakeServer::Reply::text("", 404));
    auto fetched = clip(QStringLiteral("c9"), server.baseUrl("files/c9.amr"));
    playback.tackleAudioAction(fetched, nullptr);
    EXPECT_TRUE(playback.isFetching());
    EXPECT_TRUE(FakePlayer::played.isEmpty());
    WAIT_FOR(FakePlayer::played.size() == 1);
    EXPECT_TRUE(QFile::exists(ChatVoicePlayback::clipPath(*fetched)));

    // Played again without the network.
    playback.tackleAudioAction(fetched, nullptr);
    // Of these two taps the first stops the clip and the second starts it again, this time from
    // the kept file.
    playback.tackleAudioAction(fetched, nullptr);
    WAIT_FOR(FakePlayer::played.size() == 2);
    EXPECT_EQ(server.requestsTo("/files/c9.amr").size(), 1);

    // A failed fetch plays nothing and returns to idle.
    auto gone = clip(QStringLiteral("gone"), server.baseUrl("files/gone.amr"));
    playback.tackleAudioAction(gone, nullptr);
    WAIT_FOR(!playback.isFetching());
    EXPECT_FALSE(playback.bAudioPlaying);
    EXPECT_FALSE(gone->bAudioPlaying);
    EXPECT_EQ(FakePlayer::played.size(), 2);
}

TEST_F(ChatVoicePlaybackTest, ClipsLongerThanARecordingArePlayedNorKept)
{
    // "No data" frames are one byte and decode to 160 samples each.
    const QByteArray stored = AmrCodec::kMagic + QByteArray(VoiceConverter::kMaxClipFrames + 1, char(0x7C));
    // The stored bytes hold one frame more than the longest clip allowed, the smallest excess that
    // must be refused.
    auto tooLong = clip(QStringLiteral("long"));
    {
        QFile file(ChatVoicePlayback::clipPath(*tooLong));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    playback.tackleAudioAction(tooLong, nullptr);
    WAIT_FOR(!playback.bAudioPlaying);
    EXPECT_FALSE(tooLong->bAudioPlaying);

    // A fetched one stops arriving at the size of the longest recording.
    test::FakeServer server;
    // 1 << 20 is 1,048,576 one-byte frames. At 160 samples, or 0.02 s, each, about 1 MB would
    // decode to some 5.8 hours of sound.
    const QByteArray huge = AmrCodec::kMagic + QByteArray(1 << 20, char(0x7C));
    server.on("GET", "/files/huge.amr", test::FakeServer::Reply::text(huge, 200, "audio/amr"));
    auto fetched = clip(QStringLiteral("huge"), server.baseUrl("files/huge.amr"));
    playback.tackleAudioAction(fetched, nullptr);
    // Both flags are needed: the end of the fetch alone does not say that the tap has been dealt
    // with.
    WAIT_FOR(!playback.isFetching() && !playback.bAudioPlaying);
    EXPECT_FALSE(fetched->bAudioPlaying);
    EXPECT_FALSE(QFile::exists(ChatVoicePlayback::clipPath(*fetched)));
    // Gives a decoding still under way the chance to play, so the empty list below holds for both
    // clips.
    finishDecoding();
    EXPECT_TRUE(FakePlayer::played.isEmpty());
}

TEST_F(ChatVoicePlaybackTest, FileIdsThatAreNoPlainNameMakeNoPath)
{
    // Letters, digits, hyphen and underscore pass here. The last case guards against a pattern
    // whose end mark also accepts a trailing newline.
    const struct
    {
        const char *id;
        bool path;
    } cases[] = {
        {"a1-B_2", true}, {"", false},      {"../secret", false}, {"a/b", false},
        {"a.b", false},   {"id%2F", false}, {"a1\n", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!ChatVoicePlayback::clipPath(*clip(QString::fromLatin1(c.id))).isEmpty(), c.path) << c.id;

    // The clip has a URL, yet its id gives no path to store it under, so the tap must not even
    // begin a fetch.
    auto bad = clip(QStringLiteral("../x"), QStringLiteral("http://127.0.0.1:1/x.amr"));
    playback.tackleAudioAction(bad, nullptr);
    EXPECT_FALSE(playback.bAudioPlaying);
    EXPECT_FALSE(playback.isFetching());
}

} // namespace
} // namespace kerav
