#pragma once

#include "net/download/DownloadManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

class FileVo;
class SYHTTPRequestOperation;

// One attachment without views: where it stands (to download, to resume,
// downloading, complete), the progress, how a complete file is shown, and
// what the main button and the "更多" menu do.
class FileBrowserModel : public QObject, public DownloadManagerDelegate
{
    Q_OBJECT
public:
    // Tags of the main button.
    static constexpr int kTagOpenWithOtherApp = 1000;
    static constexpr int kTagDownload = 2000;
    static constexpr int kTagResume = 3000;

    enum class Stage { Download, Resume, Downloading, Complete };
    enum class ContentKind { None, Pdf, Media, Text, WebFile };
    // Mail outcomes as the composer reports them.
    enum class MailResult { Cancelled, Saved, Sent, Failed, Other };

    explicit FileBrowserModel(QObject *parent = nullptr);
    // A download does not outlive the model.
    ~FileBrowserModel() override;

    void setM_fileVo(const std::shared_ptr<FileVo> &file) { m_file = file; }
    std::shared_ptr<FileVo> m_fileVo() const { return m_file; }
    QString name() const;
    QString sizeText() const;
    // Where the complete file is kept.
    QString localPath() const;

    Stage stage() const;
    // How the complete file shows inside the screen (None: it does not).
    ContentKind contentKind() const;
    // The main button's tag and title for the stage (not while downloading).
    int mainButtonTag() const;
    QString mainButtonTitle() const;
    // "更多" is offered for a complete file only.
    bool offersMore() const { return stage() == Stage::Complete; }
    QString progressText() const;
    // Read of expected, 0 to 1; 0 while the length is unknown.
    double progressFraction() const;
    // The running download, if any.
    SYHTTPRequestOperation *m_request() const;

    // The main button: downloads, resumes, or asks to open elsewhere.
    void mainAction(int tag);
    // The cancel button: the partial file stays to be resumed.
    void pause();
    // Leaving: the download ends, nothing is announced.
    void stop();
    // The "更多" menu: 0 "重新下载", 1 "发送邮件", 2 "用其他应用打开";
    // anything else cancels.
    void moreChosen(int index);

    static QString text(const char *key, const char *value);
    static QString mailResultText(MailResult result);
    // The encoding label that reads the whole text ("utf-8", "GB18030",
    // "gbk" tried in that order), or nothing.
    static std::optional<QString> detectTextEncoding(const QByteArray &bytes);
    // How the screen shows a complete file of that name, kept at path.
    static ContentKind contentKindFor(const QString &name, const QString &localPath);

    void startDownload(SYHTTPRequestOperation *operation) override;
    void updateDownloadProgress(SYHTTPRequestOperation *operation, quint64 bytesOfRead,
                                quint64 bytesOfExpected) override;
    void finishedDownload(SYHTTPRequestOperation *operation, const OptionalNetworkError &error) override;

signals:
    // The stage changed: render the page again.
    void stageChanged();
    void progressChanged();
    void openElsewhereRequested();
    void mailRequested();
    // The download failed; text says why (the request layer's words).
    void downloadFailed(const QString &text);

private:
    void download();

    std::shared_ptr<FileVo> m_file;
    QPointer<SYHTTPRequestOperation> m_operation;
    bool m_downloading = false;
    quint64 m_read = 0;
    quint64 m_expected = 0;
    bool m_progressKnown = false;
};

} // namespace kerav
