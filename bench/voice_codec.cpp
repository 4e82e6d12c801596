// Encoding a 60 s voice clip from its WAV file to an AMR-NB file, and the
// clip's AMR file back to a WAV file, as the app converts them, each beside a
// floor that makes the same file with the least work (one read, the codec's
// own loop, one write); and the codec in memory beside its loop alone.
#include "Run.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/VoiceConverter.h"
#include "core/audio/WavFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace kerav;

namespace {

constexpr int kSeconds = 60;

// Speech-like test signal: two tones with a slow swell.
const std::vector<qint16> &samples()
{
    static const std::vector<qint16> list = [] {
        std::vector<qint16> out(size_t(kSeconds * AmrCodec::kSampleRate));
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / AmrCodec::kSampleRate;
            const double swell = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 0.7 * t);
            out[i] = qint16(std::lround(swell * (6000 * std::sin(2 * std::numbers::pi * 220 * t) +
                                                 2500 * std::sin(2 * std::numbers::pi * 1250 * t))));
        }
        return out;
    }();
    return list;
}

// A file's bytes, or an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The clip's WAV file in a folder of its own.
struct WavClip
{
    QTemporaryDir dir;
    QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    QString amrPath = dir.filePath(QStringLiteral("clip.amr"));
    WavClip() { WavFile::write(wavPath, WavFile::build(samples(), AmrCodec::kSampleRate)); }
};

void BM_WavFileToAmrFile(benchmark::State &state)
{
    WavClip clip;
    for (auto _ : state) {
        QString amrPath = VoiceConverter::wavToAmr(clip.wavPath);
        if (amrPath.isEmpty())
            state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(amrPath);
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_WavFileToAmrFile)->Unit(benchmark::kMillisecond);

// Reads the whole file into out; answers the bytes read.
ssize_t readAll(const char *path, std::vector<char> &out)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ssize_t total = 0;
    for (ssize_t got = 1; got > 0 && size_t(total) < out.size(); total += got)
        if ((got = ::read(fd, out.data() + total, out.size() - size_t(total))) <= 0)
            break;
    ::close(fd);
    return total;
}

bool writeAll(const char *path, const void *data, size_t size)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, data, size) == ssize_t(size);
    return ::close(fd) == 0 && written;
}

// The same AMR file made bare: the WAV file read at once, its samples taken
// in place after the canonical 44-byte header (this machine is little-endian,
// as the file), the encoder's loop into one buffer, one write.
void BM_WavFileToAmrFileBare(benchmark::State &state)
{
    WavClip clip;
    const QByteArray wavPath = QFile::encodeName(clip.wavPath);
    const QByteArray amrPath = QFile::encodeName(clip.amrPath);
    constexpr size_t kHeader = 44;
    std::vector<char> wav(kHeader + samples().size() * 2 + 1);
    const size_t frames = samples().size() / AmrCodec::kFrameSamples;
    std::vector<unsigned char> amr(AmrCodec::kMagicBytes + frames * AmrCodec::kMaxFrameBytes);
    std::copy(AmrCodec::kMagic.begin(), AmrCodec::kMagic.end(), amr.begin());
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const auto encode = [&] {
        const ssize_t got = readAll(wavPath.constData(), wav);
        if (got != ssize_t(kHeader + samples().size() * 2))
            return false;
        const auto *speech = reinterpret_cast<const short *>(wav.data() + kHeader);
        size_t at = AmrCodec::kMagicBytes;
        void *encoder = Encoder_Interface_init(0);
        for (size_t f = 0; f < frames; ++f)
            at += size_t(Encoder_Interface_Encode(encoder, MR122, speech + f * AmrCodec::kFrameSamples,
                                                  amr.data() + at, 0));
        Encoder_Interface_exit(encoder);
        return writeAll(amrPath.constData(), amr.data(), at);
    };
    if (!encode() || readFile(clip.amrPath) != readFile(VoiceConverter::wavToAmr(clip.wavPath))) {
        state.SkipWithError("the floor does not make the app's file");
        return;
    }
    for (auto _ : state)
        if (!encode())
            state.SkipWithError("encoding failed");
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_WavFileToAmrFileBare)->Unit(benchmark::kMillisecond);

// The codec on samples in memory: the part of the file conversion that is
// not reading and writing.
void BM_AmrCodecInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        auto amr = AmrCodec::encode(samples());
        benchmark::DoNotOptimize(amr);
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_AmrCodecInMemory)->Unit(benchmark::kMillisecond);

void BM_EncoderLoopOnly(benchmark::State &state)
{
    const auto &speech = samples();
    const size_t frames = speech.size() / AmrCodec::kFrameSamples;
    std::vector<unsigned char> out(frames * 32);
    for (auto _ : state) {
        void *encoder = Encoder_Interface_init(0);
        for (size_t f = 0; f < frames; ++f)
            Encoder_Interface_Encode(encoder, MR122, speech.data() + f * AmrCodec::kFrameSamples,
                                     out.data() + f * 32, 0);
        Encoder_Interface_exit(encoder);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(speech.size()));
}
BENCHMARK(BM_EncoderLoopOnly)->Unit(benchmark::kMillisecond);

const QByteArray &clip()
{
    static const QByteArray amr = AmrCodec::encode(samples()).value_or(QByteArray());
    return amr;
}

void BM_AmrDecodeInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        auto pcm = AmrCodec::decode(clip());
        benchmark::DoNotOptimize(pcm);
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_AmrDecodeInMemory)->Unit(benchmark::kMillisecond);

// The decoder over the clip's frames, their sizes read from each frame's
// first byte, into one buffer of samples.
void BM_DecoderLoopOnly(benchmark::State &state)
{
    const QByteArray &amr = clip();
    const auto *data = reinterpret_cast<const unsigned char *>(amr.constData());
    std::vector<qint16> pcm(samples().size() + AmrCodec::kFrameSamples);
    const auto check = AmrCodec::decode(amr);
    if (!check || check->size() > pcm.size()) {
        state.SkipWithError("the clip does not decode");
        return;
    }
    for (auto _ : state) {
        void *decoder = Decoder_Interface_init();
        size_t frame = 0;
        for (qsizetype at = AmrCodec::kMagicBytes;
             at < amr.size() && frame * AmrCodec::kFrameSamples < pcm.size();) {
            const int bytes = AmrCodec::frameBytes(data[at]);
            if (bytes <= 0 || at + bytes > amr.size())
                break;
            Decoder_Interface_Decode(decoder, data + at, pcm.data() + frame * AmrCodec::kFrameSamples, 0);
            at += bytes;
            ++frame;
        }
        Decoder_Interface_exit(decoder);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_DecoderLoopOnly)->Unit(benchmark::kMillisecond);

// The clip's AMR file in a folder of its own.
struct AmrClip
{
    QTemporaryDir dir;
    QString amrPath = dir.filePath(QStringLiteral("clip.amr"));
    QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    AmrClip() { WavFile::write(amrPath, clip()); }
};

void BM_AmrFileToWavFile(benchmark::State &state)
{
    AmrClip amr;
    for (auto _ : state) {
        QString wavPath = VoiceConverter::amrToWav(amr.amrPath);
        if (wavPath.isEmpty())
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(wavPath);
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_AmrFileToWavFile)->Unit(benchmark::kMillisecond);

// The same WAV file made bare: the AMR file read at once, the decoder's loop
// into one buffer after the WAV header, one write.
void BM_AmrFileToWavFileBare(benchmark::State &state)
{
    AmrClip amr;
    const QByteArray amrPath = QFile::encodeName(amr.amrPath);
    const QByteArray wavPath = QFile::encodeName(amr.wavPath);
    constexpr size_t kHeader = 44;
    std::vector<char> in(size_t(clip().size()) + 1);
    std::vector<char> wav(kHeader + (samples().size() + AmrCodec::kFrameSamples) * 2);
    const auto decode = [&] {
        const ssize_t got = readAll(amrPath.constData(), in);
        if (got != clip().size())
            return false;
        const auto *data = reinterpret_cast<const unsigned char *>(in.data());
        auto *pcm = reinterpret_cast<short *>(wav.data() + kHeader);
        size_t frames = 0;
        void *decoder = Decoder_Interface_init();
        for (ssize_t at = AmrCodec::kMagicBytes; at < got;) {
            const int bytes = AmrCodec::frameBytes(data[at]);
            if (bytes <= 0 || at + bytes > got)
                break;
            Decoder_Interface_Decode(decoder, data + at, pcm + frames * AmrCodec::kFrameSamples, 0);
            at += bytes;
            ++frames;
        }
        Decoder_Interface_exit(decoder);
        const size_t bytes = frames * AmrCodec::kFrameSamples * 2;
        const QByteArray header = WavFile::header(quint32(bytes), AmrCodec::kSampleRate);
        std::copy(header.begin(), header.end(), wav.begin());
        return writeAll(wavPath.constData(), wav.data(), kHeader + bytes);
    };
    if (!decode() || readFile(amr.wavPath) != readFile(VoiceConverter::amrToWav(amr.amrPath))) {
        state.SkipWithError("the floor does not make the app's file");
        return;
    }
    for (auto _ : state)
        if (!decode())
            state.SkipWithError("decoding failed");
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_AmrFileToWavFileBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv);
}
