/*
 * Holds the options and choice type of a vote being composed, and checks and copies them into the
 * outgoing message. Changes to the list, the type or a picture emit optionsChanged, while text
 * edits stay silent. An option's picture is a file on disk, which is deleted along with the
 * option.
 */
#include "message/compose/PublishVoteModel.h"

#include <QFile>

namespace kerav {

PublishVoteModel::PublishVoteModel(QObject *parent) : MessageComposeModel(parent)
{
    // Two options, with ids 100 and 101, match the minimum that checkExtra asks for.
    m_options = {newOption(), newOption()};
}

std::shared_ptr<VoteOptionVo> PublishVoteModel::newOption()
{
    auto option = std::make_shared<VoteOptionVo>();
    option->nOptionId = m_nextId++;
    return option;
}

void PublishVoteModel::setVoteType(qint64 type)
{
    if (type == m_voteType)
        return;
    m_voteType = type;
    emit optionsChanged();
}

void PublishVoteModel::addOption()
{
    m_options.append(newOption());
    emit optionsChanged();
}

void PublishVoteModel::removeOption(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    const auto option = m_options.takeAt(index);
    if (!option->strImage.isEmpty())
        QFile::remove(option->strImage);
    emit optionsChanged();
}

// No signal is sent: a listener that rebuilds its rows would replace the field being typed in.
void PublishVoteModel::setOptionText(qint64 optionId, const QString &text)
{
    for (const auto &option : m_options) {
        if (option->nOptionId == optionId)
            option->strOptionName = text;
    }
}

void PublishVoteModel::setOptionPicture(int index, const QString &path)
{
    if (index < 0 || index >= m_options.size())
        return;
    const auto &option = m_options.at(index);
    if (path.isEmpty() && !option->strImage.isEmpty())
        QFile::remove(option->strImage);
    option->strImage = path;
    emit optionsChanged();
}

int PublishVoteModel::validOptionCount() const
{
    int count = 0;
    for (const auto &option : m_options) {
        if (!option->strOptionName.isEmpty() || !option->strImage.isEmpty())
            ++count;
    }
    return count;
}

QString PublishVoteModel::checkExtra(MessageVo &message) const
{
    // One filled option beside an empty one counts as 1 and is refused, leaving voteVo untouched.
    // An empty return means the check passed.
    if (validOptionCount() < 2)
        return QStringLiteral("有效的投票选项不能少于2项");
    // Copies: the upload puts server addresses into what it sends, and the
    // form keeps its own pictures for another try.
    auto vote = std::make_shared<VoteVo>();
    vote->nVoteType = m_voteType;
    for (const auto &option : m_options)
        vote->aryVoteOption.append(std::make_shared<VoteOptionVo>(*option));
    message.voteVo = vote;
    return {};
}

} // namespace kerav
