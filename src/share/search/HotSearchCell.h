#pragma once

#include "core/model/TagVo.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class Button;

// A row of two tags; tapping one asks its screen to open the shares of that
// tag.
class HotSearchCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotSearchCell");

    explicit HotSearchCell(QWidget *parent = nullptr);

    // second may be null: the right half then stays empty and does nothing.
    void setFirstData(const std::shared_ptr<TagVo> &first, const std::shared_ptr<TagVo> &second);
    // index 0 is the left half, 1 the right one.
    void buttonAction(int index);

    QLabel *lblSearchItem1 = nullptr;
    QLabel *lblSearchItem2 = nullptr;
    Button *btnTapItem1 = nullptr;
    Button *btnTapItem2 = nullptr;
    QWidget *leftView1 = nullptr;
    QWidget *leftView2 = nullptr;
    QWidget *sepLine = nullptr;

signals:
    void tagTapped(const std::shared_ptr<kerav::TagVo> &tag);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<TagVo> m_first;
    std::shared_ptr<TagVo> m_second;
};

} // namespace kerav
