/*
 * Edits a working copy of a vote and checks it once the user is done. refreshWithVoteVo loads the
 * copy, the setters change it along with the setting rows shown on screen, and changed() tells
 * listeners to read again. While editing, the current least and most are held in m_min and m_max,
 * and complete takes them from there into a new vote. The maximum wheel starts at the chosen
 * minimum, so its row numbers have a meaning only together with m_min.
 */
#include "publish/VoteOptionModel.h"

#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "publish/PublishFolder.h"

namespace kerav {

namespace {

std::shared_ptr<VoteOptionVo> newOption()
{
    auto option = std::make_shared<VoteOptionVo>();
    option->nOptionId = 1;
    return option;
}

// Only 1 and 7 have texts of their own; any other number of days, 30 included, reads as a month.
QString deadlineText(qint64 days)
{
    if (days == 1)
        return QStringLiteral("一日");
    return days == 7 ? QStringLiteral("一周") : QStringLiteral("一月");
}

} // namespace

// The model starts with a folder of its own. Call setFolder before storing pictures: a replaced
// folder deletes its files when its last owner lets go.
VoteOptionModel::VoteOptionModel(QObject *parent)
    : QObject(parent), m_vote(std::make_unique<VoteVo>()), m_folder(std::make_shared<PublishFolder>())
{
    // Content type 1 is a picture vote and 2 a text vote; vote type 1 allows several choices; a
    // maximum of 0 means no limit.
    m_vote->nContentType = 1;
    m_vote->nVoteType = 0;
    m_vote->nVoteDeadline = 7;
    m_vote->nMinOption = 2;
    m_vote->nMaxOption = 0;
    m_vote->aryVoteOption = {newOption(), newOption()};
    m_multiple = {0, QStringLiteral("支持多选"), QStringLiteral("0"), 0, 0};
    m_min = {1, QStringLiteral("最少需投票项"), QStringLiteral("1"), 1, 0};
    m_max = {2, QStringLiteral("最多可投票项"), kUnlimited, 0, 0};
    m_deadline = {3, QStringLiteral("投票有效期"), QStringLiteral("一周"), 7, 0};
}

VoteOptionModel::~VoteOptionModel() = default;

void VoteOptionModel::refreshWithVoteVo(const std::shared_ptr<VoteVo> &vote)
{
    m_vote->aryVoteOption.clear();
    if (vote) {
        m_vote->nContentType = vote->nContentType;
        m_vote->nVoteType = vote->nVoteType;
        m_vote->nVoteDeadline = vote->nVoteDeadline;
        m_vote->nMinOption = vote->nMinOption;
        m_vote->nMaxOption = vote->nMaxOption;
        // Copies: leaving with back must not change the composer's vote.
        for (const auto &option : vote->aryVoteOption)
            if (option)
                m_vote->aryVoteOption << std::make_shared<VoteOptionVo>(*option);
    } else {
        m_vote->nContentType = 1;
        m_vote->nVoteType = 0;
        m_vote->nVoteDeadline = 7;
        m_vote->nMinOption = 2;
        m_vote->nMaxOption = 0;
        m_vote->aryVoteOption = {newOption(), newOption()};
    }
    // The setting rows repeat these values, so they are brought up to date before changed() makes
    // listeners read them.
    m_multiple.strValue = QString::number(m_vote->nVoteType);
    setMinimum(m_vote->nMinOption);
    setMaximum(m_vote->nMaxOption);
    m_deadline.nNumValue = m_vote->nVoteDeadline;
    m_deadline.strValue = deadlineText(m_vote->nVoteDeadline);
    emit changed();
}

bool VoteOptionModel::isPictureVote() const
{
    return m_vote->nContentType == 1;
}

bool VoteOptionModel::isMultiple() const
{
    return m_vote->nVoteType == 1;
}

// The list is a copy, but its entries are the model's own options: editing one through it alters
// this vote without a changed().
QList<std::shared_ptr<VoteOptionVo>> VoteOptionModel::options() const
{
    return m_vote->aryVoteOption;
}

qsizetype VoteOptionModel::optionCount() const
{
    return m_vote->aryVoteOption.size();
}

void VoteOptionModel::setMinimum(qint64 value)
{
    m_min.nNumValue = value;
    m_min.strValue = QString::number(value);
}

void VoteOptionModel::setMaximum(qint64 value)
{
    m_max.nNumValue = value;
    m_max.strValue = value == 0 ? kUnlimited : QString::number(value);
}

void VoteOptionModel::addOption()
{
    m_vote->aryVoteOption << newOption();
    emit changed();
}

void VoteOptionModel::removeOption(qsizetype index)
{
    if (index < 0 || index >= optionCount())
        return;
    // Its picture stays with the folder: the composer's vote may still
    // show it until "完成".
    m_vote->aryVoteOption.removeAt(index);
    const qsizetype n = optionCount();
    // A limit that the remaining options can no longer meet falls back to its loosest value. With
    // both limits at 3, going from three options to two sets the minimum to 1 and the maximum to
    // unlimited; a limit equal to the new count stays.
    if (n < m_min.nNumValue)
        setMinimum(1);
    if (n < m_max.nNumValue)
        setMaximum(0);
    emit changed();
}

// Unlike the other public setters that edit the vote, this one emits no changed(), so listeners
// are not told of typing.
void VoteOptionModel::setOptionText(qsizetype index, const QString &text)
{
    if (index < 0 || index >= optionCount())
        return;
    QString cut = text;
    if (cut.size() > kMaxOptionLength) {
        qsizetype end = kMaxOptionLength;
        // The length counts UTF-16 units, and an emoji may take two. If units 10 and 11 form such
        // a pair, the cut moves back to nine, since half a pair is not valid text.
        if (cut.at(end - 1).isHighSurrogate() && cut.at(end).isLowSurrogate())
            --end;
        cut = cut.left(end);
    }
    m_vote->aryVoteOption.at(index)->strOptionName = cut;
}

bool VoteOptionModel::setOptionPicture(qsizetype index, const QImage &picked)
{
    if (index < 0 || index >= optionCount())
        return false;
    // The option is touched only after the file is written, so a failure leaves its former picture
    // in place.
    const QString path = m_folder->storePicture(PublishFolder::panelPicture(picked), 80);
    if (path.isEmpty())
        return false;
    m_vote->aryVoteOption.at(index)->strImage = path;
    emit changed();
    return true;
}

void VoteOptionModel::removeOptionPicture(qsizetype index)
{
    if (index < 0 || index >= optionCount())
        return;
    const auto &option = m_vote->aryVoteOption.at(index);
    if (option->strImage.isEmpty())
        return;
    // Only the reference goes; the file stays in the folder, as it does in removeOption.
    option->strImage.clear();
    emit changed();
}

void VoteOptionModel::setPictureVote(bool picture)
{
    m_vote->nContentType = picture ? 1 : 2;
    emit changed();
}

void VoteOptionModel::setMultiple(bool on)
{
    m_vote->nVoteType = on ? 1 : 0;
    m_multiple.strValue = on ? QStringLiteral("1") : QStringLiteral("0");
    emit changed();
}

void VoteOptionModel::setDeadline(int choice)
{
    static const qint64 days[] = {1, 7, 30};
    static const char *const texts[] = {"一天", "一周", "一月"};
    // The choice indexes both tables, so anything outside 0 to 2 is ignored.
    if (choice < 0 || choice > 2)
        return;
    m_vote->nVoteDeadline = days[choice];
    m_deadline.nNumValue = days[choice];
    m_deadline.strValue = QString::fromUtf8(texts[choice]);
    emit changed();
}

// The minimum wheel offers 1 to n. The maximum wheel offers unlimited and then the minimum up to
// n: with four options and a minimum of 2 that is unlimited, 2, 3 and 4, or 4 - 2 + 2 = 4 rows.
// The floor of one row also keeps the clamps in selectedRow and choose valid.
int VoteOptionModel::rowCount(Wheel wheel) const
{
    const qint64 n = optionCount();
    if (wheel == MinimumWheel)
        return int(qMax<qint64>(n, 1));
    // "不限" is always there.
    return int(qMax<qint64>(n - m_min.nNumValue + 2, 1));
}

QString VoteOptionModel::rowTitle(Wheel wheel, int row) const
{
    if (wheel == MinimumWheel)
        return QString::number(row + 1);
    // Row 0 is unlimited, and row r above it stands for minimum + r - 1. choose turns rows into
    // values by the same formula, so the two must change together.
    return row == 0 ? kUnlimited : QString::number(m_min.nNumValue + row - 1);
}

int VoteOptionModel::selectedRow(Wheel wheel) const
{
    const qint64 stored = wheel == MinimumWheel ? m_min.nRow : m_max.nRow;
    return int(qBound<qint64>(0, stored, qint64(rowCount(wheel)) - 1));
}

void VoteOptionModel::choose(Wheel wheel, int row)
{
    row = qBound(0, row, rowCount(wheel) - 1);
    if (wheel == MinimumWheel) {
        // Without options the one row "1" stands for the least possible.
        setMinimum(row + 1);
        m_min.nRow = row;
        // A maximum below the new minimum could not be met, so it becomes unlimited: with a
        // maximum of 2, choosing row 2 sets the minimum to 3 and lifts the maximum.
        if (m_max.nNumValue != 0 && m_max.nNumValue < m_min.nNumValue)
            setMaximum(0);
    } else {
        m_max.nRow = row;
        setMaximum(row == 0 ? 0 : m_min.nNumValue + row - 1);
    }
    emit changed();
}

// Stops at the first failure, going through the options in order and testing the text before the
// picture. A text vote passes without pictures. The returned vote is a new object but shares its
// options with the model, so later edits to an option here show in it too.
std::shared_ptr<VoteVo> VoteOptionModel::complete(QString &failure) const
{
    failure.clear();
    auto vote = std::make_shared<VoteVo>();
    vote->nContentType = m_vote->nContentType;
    vote->nVoteType = m_vote->nVoteType;
    vote->nVoteDeadline = m_vote->nVoteDeadline;
    vote->nMinOption = m_min.nNumValue;
    vote->nMaxOption = m_max.nNumValue;
    vote->aryVoteOption = m_vote->aryVoteOption;
    if (vote->aryVoteOption.isEmpty()) {
        failure = kNoOptions;
        return nullptr;
    }
    for (const auto &option : std::as_const(vote->aryVoteOption)) {
        if (option->strOptionName.isEmpty()) {
            failure = kEmptyOption;
            return nullptr;
        }
        if (isPictureVote() && option->strImage.isEmpty()) {
            failure = kNoPicture;
            return nullptr;
        }
    }
    return vote;
}

} // namespace kerav
