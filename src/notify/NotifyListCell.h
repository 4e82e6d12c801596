#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QPushButton;

namespace kerav {

class ImageView;
class Label;
class NotifyVo;

// A remind of the notification list: the sender's head, name, time and
// text, the share's picture or title in lists of comments and rewards, an
// unread dot, and two buttons that a leftward swipe reveals ("删除" at the
// outer edge, the read toggle beside it).
class NotifyListCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "NotifyListCell"
    static constexpr double kButtonWidth = 80;

    explicit NotifyListCell(QWidget *parent = nullptr);

    // Set to the list's main type before each fill.
    qint64 nNotifyMainType = 0;
    void setEntity(const std::shared_ptr<NotifyVo> &entity);
    std::shared_ptr<NotifyVo> notifyVo() const { return m_notifyVo; }

    // The height of a row showing the remind in a list of the main type.
    static double heightFor(const NotifyVo &notify, qint64 mainType, double width);

    // The read toggle's title: "标记已读" unless the remind is read (0).
    static QString readToggleTitle(const NotifyVo &notify);

    void setSwipeOpen(bool open);
    bool isSwipeOpen() const { return m_swipeOpen; }

    void prepareForReuse() override;

    ImageView *imgViewHeader = nullptr;
    QWidget *imgViewRead = nullptr;
    Label *lblName = nullptr;
    Label *lblDateTime = nullptr;
    Label *lblContent = nullptr;
    ImageView *imgViewContent = nullptr;
    Label *lblBlogTitle = nullptr;
    QWidget *leftView = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnReadToggle = nullptr;

signals:
    void deleteRequested(const std::shared_ptr<NotifyVo> &notify);
    void readToggleRequested(const std::shared_ptr<NotifyVo> &notify);

protected:
    void layoutSubviews() override;

private:
    bool showsPreview() const;

    std::shared_ptr<NotifyVo> m_notifyVo;
    bool m_swipeOpen = false;
};

} // namespace kerav
