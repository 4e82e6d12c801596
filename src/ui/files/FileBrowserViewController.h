#pragma once

#include "net/download/DownloadManagerDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;

namespace kerav {

class Button;
class ContentWebView;
class DocumentInteractionController;
class FileVo;
class ImageView;
class ScrollView;
class SYHTTPRequestOperation;

// Shows one attachment: downloads it (resumably, with progress) and then
// shows it inside the screen (PDF, audio, video, plain text) or offers to
// open it in another application. "更多" downloads again, mails the file or
// opens it elsewhere.
class FileBrowserViewController : public QNavigationViewController, public DownloadManagerDelegate
{
    Q_OBJECT
public:
    // Tags of the main button.
    static constexpr int kTagOpenWithOtherApp = 1000;
    static constexpr int kTagDownload = 2000;
    static constexpr int kTagResume = 3000;

    enum class ContentKind { None, Pdf, Media, Text, WebFile };

    explicit FileBrowserViewController(QWidget *parent = nullptr);
    ~FileBrowserViewController() override;

    void setM_fileVo(const std::shared_ptr<FileVo> &fileVo) { m_fileVo = fileVo; }
    std::shared_ptr<FileVo> m_fileVo;

    void refreshView();
    void downloadAction(int tag);
    void cancelAction();
    void doMore();
    // Index 0 "重新下载", 1 "发送邮件", 2 "用其他应用打开"; anything else cancels.
    void actionSheetDidDismissWithButtonIndex(int index);
    void sendMail();
    void backButtonClicked() override;

    // Mail outcomes as the composer reports them.
    enum class MailResult { Cancelled, Saved, Sent, Failed, Other };
    void mailComposeFinished(MailResult result);
    static QString mailResultText(MailResult result);

    void startDownload(SYHTTPRequestOperation *operation) override;
    void updateDownloadProgress(SYHTTPRequestOperation *operation, quint64 bytesOfRead,
                                quint64 bytesOfExpected) override;
    void finishedDownload(SYHTTPRequestOperation *operation, const OptionalNetworkError &error) override;

    // The encoding label that reads the whole text ("utf-8", "GB18030",
    // "gbk" tried in that order), or nothing.
    static std::optional<QString> detectTextEncoding(const QByteArray &bytes);
    // How the screen shows a complete file of that name, kept at path.
    static ContentKind contentKindFor(const QString &name, const QString &localPath);

    // The views, for the screen's holders and tests.
    ScrollView *m_scrollView = nullptr;
    ImageView *imgViewFileIcon = nullptr;
    QLabel *lblFileName = nullptr;
    QLabel *lblFileSize = nullptr;
    Button *btnDownload = nullptr;
    QWidget *viewDownloadContainer = nullptr;
    QLabel *lblDownloadProgress = nullptr;
    QProgressBar *progressViewDownload = nullptr;
    Button *btnCancel = nullptr;
    QPointer<SYHTTPRequestOperation> m_request;
    QPointer<DocumentInteractionController> documentInteractionController;

    // The widget showing the file, or null while the page is shown.
    QWidget *contentView() const { return m_content; }
    ContentKind shownKind() const { return m_shownKind; }
    // The encoding label a text file was shown with.
    QString shownTextEncoding() const { return m_textEncoding; }
    ContentWebView *webView() const;

protected:
    void viewDidLoad() override;

private:
    void initView();
    QString localPath() const;
    void showContent(ContentKind kind, const QString &path);
    void clearContent();
    void openInOtherApp();
    void setMainButton(int tag, const QString &title);

    QWidget *m_content = nullptr;
    ContentKind m_shownKind = ContentKind::None;
    QString m_shownPath;
    QString m_textEncoding;
};

} // namespace kerav
