#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class BlogVo;
class CommonHeaderView;
class CompanyRankingVo;
class ImageView;
class Label;
class UserVo;

// A user of the points ranking (1), the hot users (2) or the own ranking
// (3): rank, avatar, name and points.
class UserRankingCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "UserRankingCell"

    explicit UserRankingCell(QWidget *parent = nullptr);
    void setNPageType(int type) { m_type = type; }
    void setIndexPath(int row) { m_row = row; }
    void initWithData(const std::shared_ptr<UserVo> &user);

    QWidget *viewCard = nullptr;
    Label *lblRank = nullptr;
    CommonHeaderView *headerView = nullptr;
    Label *lblName = nullptr;
    Label *lblCaption = nullptr;
    Label *lblValue = nullptr;
    QWidget *viewLine = nullptr;

protected:
    void layoutSubviews() override;

private:
    int m_type = 1;
    int m_row = 0;
};

// A hot share: rank, title, author and the first picture.
class ShareRankingCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "ShareRankingCell"

    explicit ShareRankingCell(QWidget *parent = nullptr);
    void initWithData(const std::shared_ptr<BlogVo> &share);

    QWidget *viewCard = nullptr;
    Label *lblRank = nullptr;
    Label *lblTitle = nullptr;
    CommonHeaderView *headerView = nullptr;
    Label *lblAuthor = nullptr;
    ImageView *imgViewPicture = nullptr;

protected:
    void layoutSubviews() override;

private:
    bool m_hasPicture = false;
};

// A company: rank, name, points per head and in total.
class CompanyRankingCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "CompanyRankingCell"

    explicit CompanyRankingCell(QWidget *parent = nullptr);
    void initWithData(const std::shared_ptr<CompanyRankingVo> &company);

    Label *lblRank = nullptr;
    Label *lblName = nullptr;
    Label *lblAvg = nullptr;
    Label *lblSum = nullptr;

protected:
    void layoutSubviews() override;
};

} // namespace kerav
