#pragma once

#include "platform/ui/TableViewCell.h"
#include "share/search/ContentTypeVo.h"

class QLabel;

namespace kerav {

class ImageView;

// A content-type row of the search screen ("分享", "投票", "问答").
class SearchBlogTypeCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchBlogTypeCell");

    explicit SearchBlogTypeCell(QWidget *parent = nullptr);
    void setEntity(const ContentTypeVo &entity);

    ImageView *imgViewType = nullptr;
    QLabel *lblTypeName = nullptr;
    ImageView *imgViewAccessory = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
