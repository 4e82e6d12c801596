/*
 * Passes pictures and texts to the QR module's two entry functions. Each is looked up on the first
 * call that needs it and kept in a static, so a failed lookup is not tried again.
 */
#include "platform/scan/QrCodeReader.h"

#include "platform/LoadableModule.h"
#include "platform/scan/QrCodeEntry.h"

namespace kerav {

namespace {

const QString kModule = QStringLiteral("kerav_qrcode");

} // namespace

QStringList QrCodeReader::decode(const QImage &image)
{
    if (image.isNull())
        return {};
    static auto *const read = LoadableModule::function<KeravQrDecode>(kModule, KERAV_QR_DECODE);
    QStringList texts;
    if (read)
        read(image, &texts);
    return texts;
}

QImage QrCodeReader::encode(const QString &text, int size)
{
    static auto *const write = LoadableModule::function<KeravQrEncode>(kModule, KERAV_QR_ENCODE);
    QImage image;
    if (write)
        write(text, size, &image);
    return image;
}

} // namespace kerav
