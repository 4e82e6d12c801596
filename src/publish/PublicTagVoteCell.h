#pragma once

#include "platform/ui/TableViewCell.h"

class QLabel;

namespace kerav {

class ImageView;

// A row of the share composer: an icon, a title, a remark and an arrow (the
// vote and the tags).
class PublicTagVoteCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicTagVoteCell");
    static constexpr double kHeight = 50;

    explicit PublicTagVoteCell(QWidget *parent = nullptr);

    void setEntity(const QString &imageName, const QString &title, const QString &remark);
    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *remarkLabel() const { return m_lblDesc; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_imgViewIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblDesc = nullptr;
    ImageView *m_accessory = nullptr;
};

} // namespace kerav
