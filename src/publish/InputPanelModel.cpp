/*
 * Turns the panel's document into plain text to send and manages its attached photos. attachPhoto
 * stores the picture and lists its path, while removePhoto and clear drop the entry together with
 * its file, so list and folder stay in step.
 */
#include "publish/InputPanelModel.h"

#include "core/model/AttachmentVo.h"
#include "core/text/SYTextAttachment.h"
#include "publish/PublishFolder.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kerav {

InputPanelModel::InputPanelModel(QObject *parent)
    : QObject(parent), m_folder(std::make_unique<PublishFolder>())
{}

InputPanelModel::~InputPanelModel() = default;

QString InputPanelModel::sendText(const QTextDocument &text)
{
    QString out;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        // The break goes between blocks only: "a" and "b" give "a\nb" with none at the end.
        if (block != text.begin())
            out += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto face = SYTextAttachment::fromFormat(fragment.charFormat());
            if (!face) {
                out += fragment.text();
                continue;
            }
            // Equal faces side by side can share one fragment, one character each, so three in a
            // row must give the code three times.
            for (int i = 0; i < fragment.length(); ++i)
                out += face->strFaceCHS;
        }
    }
    return out;
}

bool InputPanelModel::attachPhoto(const QImage &picked)
{
    if (!canAttach())
        return false;
    const QString path = m_folder->storePicture(PublishFolder::panelPicture(picked), 80);
    // Checked before the list is touched, so a failed write adds no entry and signals nothing.
    if (path.isEmpty())
        return false;
    auto attachment = std::make_shared<AttachmentVo>();
    attachment->nAttachType = 0;
    attachment->strAttachLocalPath = path;
    m_attachList << attachment;
    emit photosChanged();
    return true;
}

void InputPanelModel::removePhoto(qsizetype index)
{
    if (index < 0 || index >= m_attachList.size())
        return;
    // Later photos move down by one, so indexes taken before this call are stale.
    m_folder->removePicture(m_attachList.takeAt(index)->strAttachLocalPath);
    emit photosChanged();
}

void InputPanelModel::clear()
{
    for (const auto &attachment : std::as_const(m_attachList))
        m_folder->removePicture(attachment->strAttachLocalPath);
    m_attachList.clear();
    emit photosChanged();
}

} // namespace kerav
