#pragma once

#include "core/model/HistorySearchVo.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class Button;
class ImageView;

// A history row: a searched text with its delete button, or one of the
// centred action rows ("全部搜索记录", "清除搜索记录").
class HistorySearchTextCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HistorySearchTextCell");

    explicit HistorySearchTextCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<HistorySearchVo> &entity);
    std::shared_ptr<HistorySearchVo> entity() const { return m_entity; }
    // The delete button's action: asks the screen to delete the record.
    void buttonAction();

    QLabel *lblSearchText = nullptr;
    ImageView *imgViewIcon = nullptr;
    Button *btnDelete = nullptr;

signals:
    void deleteRequested(qint64 recordID);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<HistorySearchVo> m_entity;
};

} // namespace kerav
