#pragma once

#include "ui/screens/CommonViewController.h"

#include <QPointer>

#include <memory>

namespace kerav {

class MeetingPlaceModel;
class MeetingPlaceVo;
class TableView;

// "选择公司": the places, loaded once by the search screen's model; a tap
// checks one, reports it and goes back.
class MeetingPlaceViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MeetingPlaceViewController(MeetingPlaceModel *model, QWidget *parent = nullptr);
    ~MeetingPlaceViewController() override;

    TableView *table() const { return m_table; }

signals:
    void completedMeetingPlace(const std::shared_ptr<MeetingPlaceVo> &place);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MeetingPlaceModel> m_model;
    TableView *m_table = nullptr;
};

} // namespace kerav
