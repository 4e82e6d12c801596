#pragma once

#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

class MeetingPlaceVo;

// The place list: loaded once, the remembered place checked.
class MeetingPlaceModel : public ServerModel
{
    Q_OBJECT
public:
    explicit MeetingPlaceModel(QObject *parent = nullptr);

    // Loads unless the places are there already.
    void refresh();
    const QList<std::shared_ptr<MeetingPlaceVo>> &places() const { return m_places; }
    // Checks the place and answers it.
    std::shared_ptr<MeetingPlaceVo> choose(int row);

signals:
    void rowsChanged();

private:
    QList<std::shared_ptr<MeetingPlaceVo>> m_places;
};

} // namespace kerav
