// The JSON readers with their one repair: the request layer's reader of
// reply bytes and the text reader.
#include "core/CommonJson.h"
#include "net/VNetworkFramework.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every failed first parse logs; the fuzzer would spend its time there.
    QLoggingCategory::setFilterRules(QStringLiteral("kerav.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)kerav::VNetworkFramework::getObjectFromJSONData(bytes);
    (void)kerav::Common::getObjectFromJSONString(QString::fromUtf8(bytes));
    (void)kerav::Common::repairJSONText(QString::fromUtf8(bytes));
    return 0;
}
