#include "ui/files/FileBrowserModel.h"

#include "core/CommonFile.h"
#include "core/CommonText.h"
#include "core/model/FileVo.h"
#include "net/download/SYDownloadManager.h"
#include "net/download/SYHTTPRequestOperation.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace kerav {

FileBrowserModel::FileBrowserModel(QObject *parent) : QObject(parent)
{}

FileBrowserModel::~FileBrowserModel()
{
    stop();
}

QString FileBrowserModel::text(const char *key, const char *value)
{
    return Common::localStr(QString::fromLatin1(key), QString::fromUtf8(value));
}

QString FileBrowserModel::name() const
{
    return m_file ? m_file->strName : QString();
}

QString FileBrowserModel::sizeText() const
{
    return Common::getFileSizeFormatString(m_file ? m_file->lFileSize : 0);
}

QString FileBrowserModel::localPath() const
{
    return m_file ? SYDownloadManager::getFilePathByURL(m_file->strFileURL) : QString();
}

FileBrowserModel::Stage FileBrowserModel::stage() const
{
    if (m_downloading)
        return Stage::Downloading;
    if (m_file && SYDownloadManager::checkFileExist(m_file->strFileURL))
        return Stage::Complete;
    if (m_file && SYDownloadManager::checkTempFileExist(m_file->strFileURL))
        return Stage::Resume;
    return Stage::Download;
}

FileBrowserModel::ContentKind FileBrowserModel::contentKind() const
{
    return stage() == Stage::Complete ? contentKindFor(name(), localPath()) : ContentKind::None;
}

int FileBrowserModel::mainButtonTag() const
{
    switch (stage()) {
    case Stage::Complete:
        return kTagOpenWithOtherApp;
    case Stage::Resume:
        return kTagResume;
    default:
        return kTagDownload;
    }
}

QString FileBrowserModel::mainButtonTitle() const
{
    switch (mainButtonTag()) {
    case kTagOpenWithOtherApp:
        return text("Documents_OpenFile_WithOtherApp", "用其他应用打开");
    case kTagResume:
        return text("Documents_ResumeDownload", "恢复下载");
    default:
        return text("Documents_DownloadFile", "下载文件");
    }
}

QString FileBrowserModel::progressText() const
{
    const QString downloading = text("Documents_Downloading", "下载中");
    if (!m_progressKnown)
        return downloading;
    return QStringLiteral("%1...(%2/%3)")
        .arg(downloading, Common::getFileSizeFormatString(m_read),
             Common::getFileSizeFormatString(m_expected));
}

SYHTTPRequestOperation *FileBrowserModel::m_request() const
{
    return m_operation;
}

double FileBrowserModel::progressFraction() const
{
    if (m_expected == 0)
        return 0.0;
    return std::clamp(double(m_read) / double(m_expected), 0.0, 1.0);
}

FileBrowserModel::ContentKind FileBrowserModel::contentKindFor(const QString &name, const QString &localPath)
{
    if (!Common::checkDoSupportByWebView(name))
        return ContentKind::None;
    if (localPath.endsWith(QLatin1String(".txt")))
        return ContentKind::Text;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ContentKind::Pdf;
    if (suffix == QLatin1String("mp3") || suffix == QLatin1String("mp4") || suffix == QLatin1String("mov"))
        return ContentKind::Media;
    if (suffix == QLatin1String("txt"))
        return ContentKind::WebFile;
    // Office documents have no viewer here; they go to another application.
    return ContentKind::None;
}

std::optional<QString> FileBrowserModel::detectTextEncoding(const QByteArray &bytes)
{
    for (const char *label : {"utf-8", "GB18030", "gbk"}) {
        // The initial BOM is kept so that the round trip below sees it.
        QStringDecoder decoder(label, QStringConverter::Flag::ConvertInitialBom);
        QStringEncoder encoder(label);
        if (!decoder.isValid() || !encoder.isValid())
            continue;
        const QString decoded = decoder.decode(bytes);
        // A sequence cut off at the end is held back rather than reported;
        // the round trip shows it.
        if (!decoder.hasError() && QByteArray(encoder.encode(decoded)) == bytes)
            return QString::fromLatin1(label);
    }
    return std::nullopt;
}

QString FileBrowserModel::mailResultText(MailResult result)
{
    switch (result) {
    case MailResult::Cancelled:
        return text("Documents_Email_Cancel", "邮件发送取消");
    case MailResult::Saved:
        return text("Documents_Email_Save", "邮件保存成功");
    case MailResult::Sent:
        return text("Documents_Email_Sent", "邮件发送成功");
    case MailResult::Failed:
        return text("Documents_Email_Failure", "邮件发送失败");
    case MailResult::Other:
        break;
    }
    return text("Documents_Email_Finished", "邮件发送完毕");
}

void FileBrowserModel::download()
{
    m_downloading = true;
    m_read = 0;
    m_expected = 0;
    m_progressKnown = false;
    emit stageChanged();
    SYDownloadManager::sharedDownloadManager()->downloadFile(m_file->strFileURL, this);
}

void FileBrowserModel::mainAction(int tag)
{
    if (!m_file)
        return;
    switch (tag) {
    case kTagOpenWithOtherApp:
        emit openElsewhereRequested();
        break;
    case kTagResume:
        if (m_operation) {
            SYDownloadManager::sharedDownloadManager()->stopDownload(m_operation);
            m_operation = nullptr;
        }
        [[fallthrough]];
    case kTagDownload:
        download();
        break;
    default:
        break;
    }
}

void FileBrowserModel::pause()
{
    if (m_operation)
        SYDownloadManager::sharedDownloadManager()->pauseDownload(m_operation);
    m_operation = nullptr;
    m_downloading = false;
    emit stageChanged();
}

void FileBrowserModel::stop()
{
    if (m_operation)
        SYDownloadManager::sharedDownloadManager()->stopDownload(m_operation);
    m_operation = nullptr;
    m_downloading = false;
}

void FileBrowserModel::moreChosen(int index)
{
    if (!m_file)
        return;
    switch (index) {
    case 0:
        if (SYDownloadManager::checkFileExist(m_file->strFileURL)) {
            QFile::remove(localPath());
            // A partial file left beside it would be resumed, not replaced.
            SYDownloadManager::removeTempFile(m_file->strFileURL);
            download();
        }
        break;
    case 1:
        emit mailRequested();
        break;
    case 2:
        emit openElsewhereRequested();
        break;
    default:
        break;
    }
}

void FileBrowserModel::startDownload(SYHTTPRequestOperation *operation)
{
    m_operation = operation;
}

void FileBrowserModel::updateDownloadProgress(SYHTTPRequestOperation *, quint64 bytesOfRead,
                                              quint64 bytesOfExpected)
{
    m_read = bytesOfRead;
    m_expected = bytesOfExpected;
    m_progressKnown = true;
    emit progressChanged();
}

void FileBrowserModel::finishedDownload(SYHTTPRequestOperation *, const OptionalNetworkError &error)
{
    // After a failure the page offers to resume (or to download) and says
    // why it failed.
    if (m_operation) {
        SYDownloadManager::sharedDownloadManager()->stopDownload(m_operation);
        m_operation = nullptr;
    }
    m_downloading = false;
    emit stageChanged();
    if (error)
        emit downloadFailed(error->localizedDescription);
}

} // namespace kerav
