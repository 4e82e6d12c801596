#pragma once

#include "ui/files/FileBrowserModel.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

class QLabel;
class QProgressBar;

namespace kerav {

class Button;
class ContentWebView;
class DocumentInteractionController;
class FileVo;
class ImageView;
class ScrollView;

// Shows one attachment: downloads it (resumably, with progress) and then
// shows it inside the screen (PDF, audio, video, plain text) or offers to
// open it in another application. "更多" downloads again, mails the file or
// opens it elsewhere. What it stands at is the model's.
class FileBrowserViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    static constexpr int kTagOpenWithOtherApp = FileBrowserModel::kTagOpenWithOtherApp;
    static constexpr int kTagDownload = FileBrowserModel::kTagDownload;
    static constexpr int kTagResume = FileBrowserModel::kTagResume;
    using ContentKind = FileBrowserModel::ContentKind;
    using MailResult = FileBrowserModel::MailResult;

    explicit FileBrowserViewController(QWidget *parent = nullptr);
    ~FileBrowserViewController() override;

    void setM_fileVo(const std::shared_ptr<FileVo> &fileVo);
    std::shared_ptr<FileVo> m_fileVo() const;
    FileBrowserModel *model() const { return m_model; }

    void downloadAction(int tag);
    void cancelAction();
    void doMore();
    // Index 0 "重新下载", 1 "发送邮件", 2 "用其他应用打开"; anything else cancels.
    void actionSheetDidDismissWithButtonIndex(int index);
    void sendMail();
    void backButtonClicked() override;
    void mailComposeFinished(MailResult result);

    // The views tests look at.
    ScrollView *pageView() const { return m_scrollView; }
    QLabel *fileNameLabel() const { return lblFileName; }
    QLabel *fileSizeLabel() const { return lblFileSize; }
    Button *downloadButton() const { return btnDownload; }
    QWidget *progressContainer() const { return viewDownloadContainer; }
    QLabel *progressLabel() const { return lblDownloadProgress; }
    QProgressBar *progressBar() const { return progressViewDownload; }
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
    void refreshView();
    void showProgress();
    void showContent(ContentKind kind, const QString &path);
    void clearContent();
    void openInOtherApp();

    FileBrowserModel *m_model = nullptr;
    ScrollView *m_scrollView = nullptr;
    ImageView *imgViewFileIcon = nullptr;
    QLabel *lblFileName = nullptr;
    QLabel *lblFileSize = nullptr;
    Button *btnDownload = nullptr;
    QWidget *viewDownloadContainer = nullptr;
    QLabel *lblDownloadProgress = nullptr;
    QProgressBar *progressViewDownload = nullptr;
    Button *btnCancel = nullptr;
    QPointer<DocumentInteractionController> documentInteractionController;
    QWidget *m_content = nullptr;
    ContentKind m_shownKind = ContentKind::None;
    QString m_shownPath;
    QString m_textEncoding;
};

} // namespace kerav
