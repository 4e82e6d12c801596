#pragma once

#include "publish/VoteSettingVo.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class PublishFolder;
class VoteOptionVo;
class VoteVo;

// The vote being set up: picture or text options (copies of the composer's
// until "完成"), multiple choice with its least and most, the deadline, the
// two wheels' rows and the checks of completion.
class VoteOptionModel : public QObject
{
    Q_OBJECT
public:
    enum Wheel { MinimumWheel, MaximumWheel };
    static constexpr int kMaxOptionLength = 10;
    static inline const QString kUnlimited = QStringLiteral("不限");
    static inline const QString kNoOptions = QStringLiteral("请添加投票项");
    static inline const QString kEmptyOption = QStringLiteral("投票项内容不能为空");
    static inline const QString kNoPicture = QStringLiteral("图片投票时图片不能为空");

    explicit VoteOptionModel(QObject *parent = nullptr);
    ~VoteOptionModel() override;

    void setFolder(std::shared_ptr<PublishFolder> folder) { m_folder = std::move(folder); }

    // Resets from a vote (its options copied) or to the defaults.
    void refreshWithVoteVo(const std::shared_ptr<VoteVo> &vote);

    const VoteVo &vote() const { return *m_vote; }
    bool isPictureVote() const;
    bool isMultiple() const;
    // The real options (the add row is the screen's).
    QList<std::shared_ptr<VoteOptionVo>> options() const;
    qsizetype optionCount() const;

    const VoteSettingVo &multiple() const { return m_multiple; }
    const VoteSettingVo &minimum() const { return m_min; }
    const VoteSettingVo &maximum() const { return m_max; }
    const VoteSettingVo &deadline() const { return m_deadline; }

    void addOption();
    void removeOption(qsizetype index);
    // Cut to ten characters.
    void setOptionText(qsizetype index, const QString &text);
    // Stores a picked picture for the option (1024 wide when both sides
    // exceed 1200); false when it cannot be written.
    bool setOptionPicture(qsizetype index, const QImage &picked);
    void removeOptionPicture(qsizetype index);
    void setPictureVote(bool picture);
    void setMultiple(bool on);
    // 0 one day, 1 one week, 2 one month.
    void setDeadline(int choice);

    // The wheel's rows and their titles; never fewer than one row.
    int rowCount(Wheel wheel) const;
    QString rowTitle(Wheel wheel, int row) const;
    // The row to show first: the stored one, clamped to the wheel.
    int selectedRow(Wheel wheel) const;
    void choose(Wheel wheel, int row);

    // The finished vote, or the first failure's text in `failure`.
    std::shared_ptr<VoteVo> complete(QString &failure) const;

signals:
    void changed();

private:
    void setMinimum(qint64 value);
    void setMaximum(qint64 value);

    std::unique_ptr<VoteVo> m_vote;
    VoteSettingVo m_multiple;
    VoteSettingVo m_min;
    VoteSettingVo m_max;
    VoteSettingVo m_deadline;
    std::shared_ptr<PublishFolder> m_folder;
};

} // namespace kerav
