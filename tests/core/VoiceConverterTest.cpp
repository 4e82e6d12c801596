/*
 * Checks the conversion of voice clips between WAV and AMR, through VoiceConverter on files and
 * through AmrCodec and WavFile on bytes in memory. The inputs are made here from sines, patched
 * headers and single frames cut out of encoded clips. The expected sizes rest on a few numbers: a
 * frame is 160 samples or 320 bytes of PCM, a full AMR frame takes 32 bytes, the AMR magic 6 and
 * the WAV header 44. VoiceConverter returns the path of its output, or an empty string when it
 * refuses.
 */
#include "core/audio/VoiceConverter.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kerav {
namespace {

// The default amplitude is about a quarter of the 16-bit range, so the cast to qint16 cannot
// overflow. sine(3) gives 24000 samples.
std::vector<qint16> sine(int seconds, double hertz = 440, double amplitude = 8000)
{
    std::vector<qint16> out(size_t(seconds * AmrCodec::kSampleRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qint16(std::lround(
            amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / AmrCodec::kSampleRate)));
    return out;
}

// Root mean square over the samples from "from" up to but not including "to", which must be the
// larger, as the sum is divided by their difference. A full sine of amplitude 8000 gives about
// 5657.
double rms(const std::vector<qint16> &samples, size_t from, size_t to)
{
    // Summed as double: the squares of a three-second clip add up to far more than 32 bits hold.
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file closes when the function returns, so its bytes
    // are on disk before a converter opens it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A WAV header with any format values, followed by the given data bytes.
QByteArray wavWith(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray &data)
{
    // Building with no data gives just the 44-byte header, whose fields sit at fixed offsets.
    QByteArray out = WavFile::build(QByteArray(), 8000);
    // The type of the value sets how many bytes are written: two for format, channels and bits,
    // four for the rate and the data size. Another type would run into the next field.
    qToLittleEndian(format, out.data() + 20);
    qToLittleEndian(channels, out.data() + 22);
    qToLittleEndian(rate, out.data() + 24);
    qToLittleEndian(bits, out.data() + 34);
    qToLittleEndian(quint32(data.size()), out.data() + 40);
    return out + data;
}

// Each test gets its own fixture and so its own folder, which is removed with it; file names can
// repeat between tests.
class VoiceConverterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(VoiceConverterTest, SineRoundTripKeepsLengthAndEnergy)
{
    const auto source = sine(3);
    const QString wavPath = path(QStringLiteral("clip.wav"));
    ASSERT_TRUE(WavFile::write(wavPath, WavFile::build(source, 8000)));

    const QString amrPath = VoiceConverter::wavToAmr(wavPath);
    ASSERT_EQ(amrPath, path(QStringLiteral("clip.amr")));
    QFile amrFile(amrPath);
    ASSERT_TRUE(amrFile.open(QIODevice::ReadOnly));
    const QByteArray amr = amrFile.readAll();
    ASSERT_TRUE(amr.startsWith("#!AMR\n"));
    // 3 s are 150 frames of 12.2 kbit/s: a table-of-contents byte 0x3C and
    // 31 bytes each.
    ASSERT_EQ(amr.size(), 6 + 150 * 32);
    // Frame n starts at 6 + 32 * n, the last one at 4774. One frame of another length would shift
    // those after it.
    for (int frame = 0; frame < 150; ++frame)
        ASSERT_EQ(quint8(amr.at(6 + frame * 32)), 0x3C) << frame;

    // Decode into a fresh folder so the original WAV is not the one read.
    const QString copy = path(QStringLiteral("back/clip.amr"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("back"))));
    ASSERT_TRUE(QFile::copy(amrPath, copy));
    const QString wavBack = VoiceConverter::amrToWav(copy);
    ASSERT_EQ(wavBack, path(QStringLiteral("back/clip.wav")));
    const auto decoded = WavFile::read(wavBack);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 8000);
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->bitsPerSample, 16);
    const auto samples = decoded->samples16();
    // 24000 samples fill 150 frames exactly, so no padding lengthens the result. The check has to
    // stop the test, as the ranges below rely on both sizes.
    ASSERT_EQ(samples.size(), source.size());
    // The codec delays and shapes the wave; its energy stays close. The first
    // frames are skipped while the decoder settles.
    const double ratio = rms(samples, 800, samples.size()) / rms(source, 800, source.size());
    EXPECT_GT(ratio, 0.7);
    EXPECT_LT(ratio, 1.3);
}

TEST_F(VoiceConverterTest, PartialFrameIsPaddedAndSilenceStaysQuiet)
{
    // One sample more than a frame: the second frame holds that sample and 159 of padding.
    std::vector<qint16> silence(161, 0);
    const auto amr = AmrCodec::encode(silence);
    ASSERT_TRUE(amr);
    EXPECT_EQ(amr->size(), 6 + 2 * 32);
    const auto back = AmrCodec::decode(*amr);
    ASSERT_TRUE(back);
    // The padding comes back too, as AMR stores no count of samples: 2 * 160.
    EXPECT_EQ(back->size(), 320u);
    // The codec is lossy, so silence may decode to small values other than zero.
    EXPECT_LT(rms(*back, 0, back->size()), 50.0);
}

TEST_F(VoiceConverterTest, WavsTheEncoderRefusesLeaveNoFile)
{
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const QByteArray twoSamples("\x10\x00\x20\x00", 4);
    // Each wavWith row departs in one respect from 16-bit mono PCM at 8000 Hz with samples, so a
    // failure points at one check. The last row ends after 36 bytes, just where the data chunk
    // would begin.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"not a RIFF file", QByteArray("hello world, this is not audio at all")},
        {"compressed format", wavWith(6, 1, 8000, 16, twoSamples)},
        {"stereo", wavWith(1, 2, 8000, 16, twoSamples)},
        {"16 kHz", wavWith(1, 1, 16000, 16, twoSamples)},
        {"8-bit", wavWith(1, 1, 8000, 8, twoSamples)},
        {"no samples", wavWith(1, 1, 8000, 16, QByteArray())},
        {"header only, no data chunk", WavFile::build(QByteArray(), 8000).left(36)},
    };
    for (const auto &c : cases) {
        const QString wavPath = path(QStringLiteral("in.wav"));
        QFile::remove(wavPath);
        ASSERT_TRUE(writeBytes(wavPath, c.bytes)) << c.name;
        EXPECT_EQ(VoiceConverter::wavToAmr(wavPath), QString()) << c.name;
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("in.amr")))) << c.name;
    }
    EXPECT_EQ(VoiceConverter::wavToAmr(path(QStringLiteral("missing.wav"))), QString());
}

TEST_F(VoiceConverterTest, AmrInputsTheDecoderRefuses)
{
    // Skips the 6 bytes of magic and takes the first of the 50 frames.
    const QByteArray frame = AmrCodec::encode(sine(1)).value().mid(6, 32);
    // A cut frame at the end is dropped if a whole one came before it and refused if none did. A
    // no-data frame is a single byte but still lasts 160 samples.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int samples; // -1: refused
    } cases[] = {
        {"no magic", frame + frame, -1},
        {"magic only", QByteArray("#!AMR\n"), -1},
        {"one frame cut short", QByteArray("#!AMR\n") + frame.left(20), -1},
        {"a whole frame and a cut one", QByteArray("#!AMR\n") + frame + frame.left(5), 160},
        {"no-data frame", QByteArray("#!AMR\n") + QByteArray(1, char(0x7C)), 160},
    };
    for (const auto &c : cases) {
        const auto decoded = AmrCodec::decode(c.bytes);
        // Folds refusal and length into one number, so a failure prints both sides.
        EXPECT_EQ(decoded ? int(decoded->size()) : -1, c.samples) << c.name;
    }
    const QString bad = path(QStringLiteral("bad.amr"));
    ASSERT_TRUE(writeBytes(bad, QByteArray("#!AMR\n")));
    EXPECT_EQ(VoiceConverter::amrToWav(bad), QString());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bad.wav"))));
}

TEST_F(VoiceConverterTest, ClipsLongerThanARecordingAreRefusedAndOthersStream)
{
    // One-byte "no data" frames: each decodes to 160 samples.
    const auto noData = [](qsizetype frames) { return AmrCodec::kMagic + QByteArray(frames, char(0x7C)); };
    const QString amrPath = path(QStringLiteral("c.amr"));
    const QString wavPath = path(QStringLiteral("c.wav"));
    // The limit holds for frames and for bytes: the last row is one byte longer than
    // kMaxClipFrames frames of 32 bytes. 1 MB of one-byte frames would decode to about 335 MB, so
    // a small file can still be far too long. sine(70) encodes to 3500 frames, and mid needs at
    // least kMaxClipFrames of them; a higher limit needs a longer sine.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool converted;
    } cases[] = {
        {"at the limit", noData(VoiceConverter::kMaxClipFrames), true},
        {"a frame more", noData(VoiceConverter::kMaxClipFrames + 1), false},
        {"1 MB", noData(1 << 20), false},
        {"the largest frames at the limit",
         AmrCodec::kMagic + AmrCodec::encode(sine(70)).value().mid(6, VoiceConverter::kMaxClipFrames * 32),
         true},
        {"a file longer than any recording",
         AmrCodec::kMagic + AmrCodec::encode(sine(70)).value().mid(6, VoiceConverter::kMaxClipFrames * 32) +
             'x',
         false},
    };
    for (const auto &c : cases) {
        // Without this, the output of an earlier row would make a refused one look converted.
        QFile::remove(wavPath);
        ASSERT_TRUE(WavFile::write(amrPath, c.bytes)) << c.name;
        EXPECT_EQ(VoiceConverter::amrToWav(amrPath), c.converted ? wavPath : QString()) << c.name;
        if (!c.converted) {
            EXPECT_FALSE(QFile::exists(wavPath)) << c.name;
            continue;
        }
        // Written frame by frame, the file is the one whole decoding gives.
        QFile wav(wavPath);
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(wav.readAll(), WavFile::build(AmrCodec::decode(c.bytes).value(), 8000)) << c.name;
        // The rows that convert hold exactly the limit's frames, each giving 160 samples of two
        // bytes.
        EXPECT_EQ(wav.size(), 44 + VoiceConverter::kMaxClipFrames * 320) << c.name;
    }
}

// A write that fails at its end, when the file cannot take the target's
// place, leaves the target as it was and no temporary file beside it.
TEST_F(VoiceConverterTest, AFailedWriteLeavesNothingBehind)
{
    const QString amrPath = path(QStringLiteral("d.amr"));
    ASSERT_TRUE(WavFile::write(amrPath, AmrCodec::encode(sine(3)).value()));
    // A folder takes the output's name. A file cannot replace it, whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("d.wav"))));
    EXPECT_EQ(VoiceConverter::amrToWav(amrPath), QString());
    EXPECT_FALSE(WavFile::write(path(QStringLiteral("d.wav")), QByteArray("RIFF")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("d.wav"))).isDir());
    // Hidden entries are listed too, since temporary files often start with a dot. QDir sorts by
    // name, which gives the order expected here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("d.amr"), QStringLiteral("d.wav")}));
}

TEST_F(VoiceConverterTest, WavParsingSkipsOtherChunksAndCutsShortData)
{
    // A LIST chunk of odd length (padded) before the data, and a data chunk
    // that claims more than the file holds, as a recording cut off.
    QByteArray wav = WavFile::build(QByteArray("\x01\x00\x02\x00", 4), 8000);
    // The size field says 3 and leaves out the padding byte, so the chunk takes 8 + 3 + 1 = 12
    // bytes. A parser that ignores the padding would look for the data chunk one byte early.
    const QByteArray list = QByteArray("LIST") + QByteArray("\x03\x00\x00\x00", 4) + "abc" + '\0';
    wav.insert(36, list);
    // The insertion moved the data chunk from 36 to 48, and its size field follows the four bytes
    // of its name, at 52. It now claims 1000 bytes where 4 follow.
    qToLittleEndian(quint32(1000), wav.data() + 36 + list.size() + 4);
    const auto parsed = WavFile::parse(wav);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->samples16(), (std::vector<qint16>{1, 2}));
}

TEST_F(VoiceConverterTest, OnlyTheFileExtensionChanges)
{
    // Folders named like an extension show that only the end of the path is replaced. "x.y.amr"
    // loses just its last suffix, a name without one gains it, and an upper-case suffix is
    // replaced as well.
    const struct
    {
        const char *in;
        const char *ext;
        const char *out;
    } cases[] = {
        {"/tmp/TempFile/20261212101010.wav", "amr", "/tmp/TempFile/20261212101010.amr"},
        {"/data/wavs/wav1.wav", "amr", "/data/wavs/wav1.amr"},
        {"/data/amr/x.y.amr", "wav", "/data/amr/x.y.wav"},
        {"/data/clip", "amr", "/data/clip.amr"},
        {"clip.WAV", "amr", "clip.amr"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoiceConverter::siblingPath(QString::fromUtf8(c.in), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.out))
            << c.in;
}

} // namespace
} // namespace kerav
