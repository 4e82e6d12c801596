#pragma once

#include "platform/ui/TableViewCell.h"

namespace kerav {

class ImageView;
class TagVo;

// A tag with its check mark; the name wraps by character.
class ChooseTagCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ChooseTagCell");

    explicit ChooseTagCell(QWidget *parent = nullptr);

    void setTag(const TagVo &tag);
    // 40 points for a name under 20 points high, else the name's height
    // plus 20.
    static double calculateCellHeight(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageView *m_check = nullptr;
    QLabel *m_name = nullptr;
};

} // namespace kerav
