#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class MeetingBookDetailModel;
class MeetingBookVo;
class TableView;

// "预约详情": the booking's seven rows; "完成" books, once at a time, and
// goes back to the search with "会议预订成功".
class MeetingBookDetailViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MeetingBookDetailViewController(QWidget *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book);
    MeetingBookDetailModel *model() const { return m_model; }
    void righBarClick() override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void backToBookingController();

    MeetingBookDetailModel *m_model;
    TableView *m_table = nullptr;
};

} // namespace kerav
