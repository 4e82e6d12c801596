// Encoding a 60 s voice clip from its WAV file to an AMR-NB file, beside the
// encoder's own loop over the same samples in memory (the floor: no file
// reading, parsing or writing); and decoding the clip in memory beside the
// decoder's own loop over the same frames.
#include "core/audio/AmrCodec.h"
#include "core/audio/VoiceConverter.h"
#include "core/audio/WavFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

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

void BM_WavFileToAmrFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    WavFile::write(wavPath, WavFile::build(samples(), AmrCodec::kSampleRate));
    for (auto _ : state) {
        QString amrPath = VoiceConverter::wavToAmr(wavPath);
        if (amrPath.isEmpty())
            state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(amrPath);
    }
    state.SetItemsProcessed(state.iterations() * qint64(samples().size()));
}
BENCHMARK(BM_WavFileToAmrFile)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
