#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The entries of the QR code module (ZXing), loaded on first use.
// The texts of the QR codes found in a picture, in the reader's order.
#define KERAV_QR_DECODE "kerav_qr_decode_v1"
using KeravQrDecode = void(const QImage &image, QStringList *texts);
// A black-on-white QR code of the text, size x size pixels with a quiet zone;
// a null image when the text cannot be encoded.
#define KERAV_QR_ENCODE "kerav_qr_encode_v1"
using KeravQrEncode = void(const QString &text, int size, QImage *image);
