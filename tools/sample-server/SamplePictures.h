#pragma once

#include <QByteArray>
#include <QString>

namespace kerav::sample {

// A picture for any address the sample data names, drawn by its kind (the
// server has no fonts: shapes only), the same for the same address:
// - "avatar-…": a face over its shoulders;
// - "logo-team…": a team's badge; any other "logo-…": a mark of what is no
//   person (the system, the suggestion box, a group);
// - "act-…": an event poster;
// - anything else: a landscape photo.
// A middle size ("…-mid.jpg") is the same picture as its whole one.
// JPEG bytes.
QByteArray samplePicture(const QString &path);

} // namespace kerav::sample
