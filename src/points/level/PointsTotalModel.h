#pragma once

#include "ui/models/ServerModel.h"

namespace kerav {

// The account's points as the server counts them from its ledger, read
// again when a points screen opens and after every movement of them
// (UiNotices::kPointsMoved: a bet, the day's sign-in, a tip), and kept on
// the account's record: every points screen shows that one total.
class PointsTotalModel : public ServerModel
{
    Q_OBJECT
public:
    explicit PointsTotalModel(QObject *parent = nullptr);
    ~PointsTotalModel() override;

    // Reads the account's points again; totalChanged once they are in.
    void refresh();

    // The account's points, moderator points and points of the day as last
    // read (0 without an account).
    static double total();
    static double moderatorTotal();

signals:
    void totalChanged();
};

} // namespace kerav
