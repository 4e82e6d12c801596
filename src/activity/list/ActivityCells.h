#pragma once

#include "core/model/BlogVo.h"
#include "platform/ui/TableViewCell.h"

#include <QList>

#include <memory>

namespace kerav {

class ImageView;
class Label;

// An activity row of the home and the past activities: poster, title, how
// many signed up, start and place.
class ActivityListCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "ActivityListCell"
    static constexpr double kHeight = 152;

    explicit ActivityListCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<BlogVo> &entity);
    void prepareForReuse() override;

    ImageView *imgViewPoster = nullptr;
    Label *lblTitle = nullptr;
    Label *lblEnrollNum = nullptr;
    Label *lblDateTime = nullptr;
    Label *lblAdress = nullptr;
    QWidget *viewSep = nullptr;

protected:
    void layoutSubviews() override;
};

// A row of the user's own sign-ups: poster, title and the number of
// projects.
class ActivityOrderCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "ActivityOrderCell"
    static constexpr double kHeight = 127;

    explicit ActivityOrderCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<BlogVo> &entity);
    void prepareForReuse() override;

    QWidget *viewContainer = nullptr;
    ImageView *imgViewPoster = nullptr;
    Label *lblTitle = nullptr;
    Label *lblEnrollInfo = nullptr;
    Label *lblResult = nullptr;

protected:
    void layoutSubviews() override;
};

// The home's row of up to three posters of past activities.
class ActivityHistoryCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "ActivityHistoryCell"
    static constexpr double kHeight = 200;

    explicit ActivityHistoryCell(QWidget *parent = nullptr);
    // The whole review list; its first three show.
    void setEntity(const QList<std::shared_ptr<BlogVo>> &entity);

    struct Slot
    {
        QWidget *view = nullptr;
        ImageView *poster = nullptr;
        Label *title = nullptr;
    };
    const Slot &slotAt(int index) const { return m_slots[index]; }

signals:
    void activityTapped(const std::shared_ptr<BlogVo> &activity);

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Slot m_slots[3];
    QList<std::shared_ptr<BlogVo>> m_activities;
};

} // namespace kerav
