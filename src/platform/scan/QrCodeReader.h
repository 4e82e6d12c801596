#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace kerav {

// QR codes in pictures, through ZXing (a module loaded on first use). With
// the module missing, nothing is read and no code is made.
class QrCodeReader
{
public:
    QrCodeReader() = delete;

    // The texts of the QR codes found in the picture, in the reader's order;
    // a code whose text is empty gives an empty entry.
    static QStringList decode(const QImage &image);
    // A black-on-white QR code of the text, size x size pixels with a quiet
    // zone; a null image when the text cannot be encoded.
    static QImage encode(const QString &text, int size);
};

} // namespace kerav
