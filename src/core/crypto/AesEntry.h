#pragma once

#include <QByteArray>

// The entry of the cipher module (OpenSSL's libcrypto), loaded on first use:
// AES-128 with PKCS#7 padding over `data`, ECB when `iv` is null and CBC
// otherwise. The key (and an iv) are 16 bytes. False when the cipher fails
// (a wrong padding when decrypting).
#define KERAV_AES128 "kerav_aes128_v1"
using KeravAes128 = bool(const QByteArray &data, const QByteArray &key, const QByteArray &iv, bool encrypting,
                         QByteArray *out);
