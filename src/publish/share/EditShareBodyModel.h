#pragma once

#include "publish/PublishFolder.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QTextDocument;

namespace kerav {

class BlogVo;

// The rich body being edited, for a share (handed back to the composer with
// its video and link) or an answer (published at once): the text with its
// pictures, the link and its check, the video, the done button, and the
// answer's request. The pictures live in the editor's own folder as long as
// the editor does.
class EditShareBodyModel : public ServerModel
{
    Q_OBJECT
public:
    enum Mode { ShareBody = 0, Answer = 1 };
    enum class LinkResult { Removed, Accepted, Invalid };

    static inline const QString kInvalidLink = QStringLiteral("该链接不正确，请重新填写");
    static constexpr int kMaxPicturesPicked = 9;

    explicit EditShareBodyModel(QObject *parent = nullptr);
    ~EditShareBodyModel() override;

    // The folder of the composing that keeps the pictures; an answer has
    // one of its own.
    void setFolder(std::shared_ptr<PublishFolder> folder) { m_folder = std::move(folder); }

    // The body's height for its fitted height: it grows past the first
    // 128 points; nothing (a negative answer) when the height stays.
    static double grownHeight(double fitted, double current);
    static constexpr double kMinBodyHeight = 128;

    void setMode(int mode) { m_mode = mode == Answer ? Answer : ShareBody; }
    Mode mode() const { return m_mode; }
    // The question an answer belongs to.
    QString refID;

    // "编辑正文" / "添加回答" and the like, by mode.
    QString title() const;
    QString placeholder() const;
    QString doneTitle() const;

    QTextDocument *document() const { return m_body; }
    // Replaces the body and the link (the composer's, before each opening).
    void setText(const QTextDocument *body, const QString &link);
    // Whether the body or the link differs from what the editor opened with
    // (an answer opens empty), pictures counted by their files. The video
    // is no edit: it stays the editor's own between openings.
    bool hasEdits() const;

    QString link() const { return m_link; }
    // The link panel's text: empty removes the link, a web address
    // (http:// or https://) becomes the link, anything else is refused.
    LinkResult sendLink(const QString &text);
    void removeLink();

    // The video file (or album address); empty when there is none.
    QString video() const { return m_video; }
    // The composer's video, at each opening; it replaces the editor's own
    // unless empty.
    void setComposerVideo(const QString &video);
    // A new video replaces the one shown. A recorded file that the editor
    // drops, or keeps when it closes without handing it back, is removed;
    // the composer's own stays until the composer lets it go.
    void setVideo(const QString &video);
    void removeVideo();
    // The video went back to the composer with the body.
    void videoHandedBack() { m_composerVideo = m_video; }

    // Stores picked pictures (upright, capped) in the editor's folder and
    // answers their files in picked order.
    QStringList storePictures(const QList<QImage> &pictures);
    // Inserts pictures at the caret (see BodyDocument::insertPictures), each
    // as storePictures() wrote it, its file not read again; a file it did not
    // store is left out.
    int insertPictures(int caret, const QStringList &paths, double width);

    // Done follows the user's own edits only: enabled while the text is not
    // empty after the last one.
    bool doneEnabled() const { return m_doneEnabled; }
    void userEdited();

    // Answer mode: sends the body as the answer to refID; ignored while one
    // is on its way.
    void publishAnswer();

signals:
    void linkChanged();
    void videoChanged();
    void doneEnabledChanged(bool enabled);
    // The answer is published (its question hears of it as
    // UiNotices::kAnswerPublished).
    void answered();

private:
    void dropVideo(const QString &video);
    // The body's text and its pictures' files, to tell an edit by.
    QStringList bodyContent() const;

    Mode m_mode = ShareBody;
    QTextDocument *m_body = nullptr;
    QString m_link;
    QString m_video;
    QString m_composerVideo;
    bool m_doneEnabled = false;
    QStringList m_openedBody;
    QString m_openedLink;
    std::shared_ptr<PublishFolder> m_folder;
    // Pictures stored and not yet inserted, by their files.
    QHash<QString, QImage> m_stored;
};

} // namespace kerav
