// The picture decode door, with its bounds for oracles: the memory a decode
// takes against what the door charged, its time, the size it returns.
#include "DecodeOracle.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The readers' plugins are found through the application.
    static QCoreApplication app(*argc, *argv);
    // Every refused picture logs; the fuzzer would spend its time there.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // As an avatar and at its own size.
    for (const QSize shown : {QSize(80, 80), QSize()}) {
        const std::string fault = kerav::test::decode_oracle::fault(bytes, shown);
        if (!fault.empty()) {
            std::fprintf(stderr, "decode at %d x %d: %s\n", shown.width(), shown.height(), fault.c_str());
            std::abort();
        }
    }
    return 0;
}
