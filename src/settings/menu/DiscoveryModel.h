#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

namespace kerav {

// What the "发现" tab asks the server: the QR sign-in to a meeting.
class DiscoveryModel : public ServerModel
{
    Q_OBJECT
public:
    static inline const QString kSignedInMessage = QStringLiteral("签到成功");

    explicit DiscoveryModel(QObject *parent = nullptr);
    ~DiscoveryModel() override;

    // Signs the user in to the meeting of a scanned code (busy until
    // answered); the outcome is tipped, "签到成功" or the failure's text.
    void signInWithCode(const QString &code);
};

} // namespace kerav
