#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QTextDocument;

namespace kerav {

class AttachmentVo;
class PublishFolder;

// The input panel's decisions: the text handed over with each face as its
// code, and the attached photos (at most five, stored in the panel's own
// folder, removed with their files).
class InputPanelModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxPhotos = 5;
    static inline const QString kTooManyPhotos = QStringLiteral("最大允许上传照片个数为5个。");

    explicit InputPanelModel(QObject *parent = nullptr);
    ~InputPanelModel() override;

    // The text with every face turned back into its code.
    static QString sendText(const QTextDocument &text);

    QList<std::shared_ptr<AttachmentVo>> attachList() const { return m_attachList; }
    bool canAttach() const { return m_attachList.size() < kMaxPhotos; }
    // Stores a picked photo (1024 wide when both sides exceed 1200); false
    // when five are attached already or it cannot be written.
    bool attachPhoto(const QImage &picked);
    // Removes photo index and its file.
    void removePhoto(qsizetype index);
    // Empties the list, removing the files.
    void clear();

signals:
    void photosChanged();

private:
    std::unique_ptr<PublishFolder> m_folder;
    QList<std::shared_ptr<AttachmentVo>> m_attachList;
};

} // namespace kerav
