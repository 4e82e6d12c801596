// The microphone's refusals as the recorder shows them.
#include "chat/voice/MicrophoneSource.h"
#include "support/FakeMedia.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

// Runs one row per outcome of opening the input. A refusal must make start() return false and fill
// in the user's text; a success must leave the error empty.
TEST(MicrophoneSourceTest, EachRefusalHasItsReason)
{
    using Input = MediaBackend::AudioInput;
    struct Case
    {
        // When false, no media backend is installed, so the row's result is never consulted.
        bool module;
        Input::Result result;
        bool started;
        QString error;
    };
    const Case cases[] = {
        {true, Input::Started, true, {}},
        {true, Input::NoDevice, false, QStringLiteral("没有可用的麦克风")},
        {true, Input::FormatUnsupported, false, QStringLiteral("麦克风不支持 8 kHz 单声道录音")},
        {true, Input::StartFailed, false, QStringLiteral("麦克风无法启动")},
        // Without the media module there is no microphone to offer.
        {false, Input::Started, false, QStringLiteral("没有可用的麦克风")},
    };
    for (const Case &c : cases) {
        // Adds 10 for the row without a module, which would otherwise show the same number as the
        // first row, since both hold Started.
        SCOPED_TRACE(int(c.result) + (c.module ? 0 : 10));
        FakeMedia media;
        media.microphone = c.result;
        if (c.module)
            media.install();
        else
            FakeMedia::installNone();
        MicrophoneSource source;
        QString error;
        EXPECT_EQ(source.start([](const QByteArray &) {}, &error), c.started);
        EXPECT_EQ(error, c.error);
    }
}
