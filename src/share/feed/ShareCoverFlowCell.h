#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QSize>
#include <QUrl>

#include <memory>

namespace kerav {

class BlogVo;
class ImageView;
class Label;
class TipNumLabel;

// A card of the top-share carousel.
class ShareCoverFlowCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ShareCoverFlowCell");

    explicit ShareCoverFlowCell(QWidget *parent = nullptr);

    void setEntity(const std::shared_ptr<BlogVo> &blog);
    void prepareForReuse() override;

    QWidget *viewContainer = nullptr;
    ImageView *imgViewHeader = nullptr;
    Label *lblName = nullptr;
    ImageView *imgViewTimeIcon = nullptr;
    Label *lblTime = nullptr;
    QWidget *viewSepLine = nullptr;
    QWidget *viewBottomContainer = nullptr;
    ImageView *imgViewSharePic = nullptr;
    TipNumLabel *lblPicNum = nullptr;
    Label *lblTitle = nullptr;
    Label *lblContent = nullptr;
    ImageView *imgViewPraiseIcon = nullptr;
    Label *lblPraiseNum = nullptr;
    ImageView *imgViewCommentIcon = nullptr;
    Label *lblCommentNum = nullptr;
    QWidget *viewLinkCotainer = nullptr;
    ImageView *imgViewLinkIcon = nullptr;
    Label *lblLinkText = nullptr;

protected:
    void layoutSubviews() override;

private:
    // Loads the photo for the size it is shown at, once the card has one:
    // a card filled before the carousel placed it would otherwise decode
    // the photo whole and draw it scaled, unlike one filled once placed.
    void loadPicture();

    bool m_hasPicture = false;
    QUrl m_pictureUrl;
    QUrl m_loadedUrl;
    QSize m_loadedSize;
    QString m_title;
    QString m_text;
};

} // namespace kerav
