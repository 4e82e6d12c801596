// ZXing's side of the QR code reader, loaded on first use.
#include "platform/scan/QrCodeEntry.h"

// Texts as UTF-8 std::string, as later ZXing releases have them.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

// Reads QR codes out of an image and draws them from text, through two C entry points that share
// no state. Decoding turns the picture into 8-bit gray, lets ZXing search those pixels and appends
// each valid text to the caller's list. Encoding has ZXing lay out a matrix of dark and light
// cells, copied into a gray image pixel by pixel; an exception on the way gives a null image
// instead.
extern "C" Q_DECL_EXPORT void kerav_qr_decode_v1(const QImage &image, QStringList *texts)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    // The view only borrows the pixels, so gray must outlive it. Rows are padded to four bytes:
    // 101 pixels take 104 bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            texts->append(QString::fromStdString(result.text()));
    }
}

extern "C" Q_DECL_EXPORT void kerav_qr_encode_v1(const QString &text, int size, QImage *image)
{
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        writer.setMargin(2);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), size, size);
        QImage code(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < matrix.height(); ++y) {
            uchar *line = code.scanLine(y);
            for (int x = 0; x < matrix.width(); ++x)
                line[x] = matrix.get(x, y) ? 0 : 255;
        }
        *image = code;
    } catch (const std::exception &) {
        *image = QImage();
    }
}

static_assert(std::is_same_v<decltype(kerav_qr_decode_v1), KeravQrDecode>);
static_assert(std::is_same_v<decltype(kerav_qr_encode_v1), KeravQrEncode>);
