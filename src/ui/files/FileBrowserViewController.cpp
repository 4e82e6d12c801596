#include "ui/files/FileBrowserViewController.h"

#include "core/CommonFile.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/FileVo.h"
#include "core/skin/SkinManage.h"
#include "net/download/SYDownloadManager.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "platform/LoadableModule.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/Log.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/files/DocumentInteractionController.h"
#include "ui/files/PdfPages.h"
#include "ui/views/CommonViews.h"
#include "ui/web/ContentWebView.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>

namespace kerav {

namespace {

QString text(const char *key, const char *value)
{
    return Common::localStr(QString::fromLatin1(key), QString::fromUtf8(value));
}

QSizeF screenSize()
{
    return QSizeF(kScreenWidth > 0 ? kScreenWidth : 320, kScreenHeight > 0 ? kScreenHeight : 568);
}

double navBarHeight()
{
    return NAV_BAR_HEIGHT > 0 ? NAV_BAR_HEIGHT : 64;
}

void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFont boldFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A media file with a player and its controls (play and pause by a click).
class MediaView : public QWidget
{
public:
    explicit MediaView(const QString &path, QWidget *parent) : QWidget(parent)
    {
        m_video = m_player.makeVideoWidget(this);
        m_video->installEventFilter(this);
        m_player.setSource(QUrl::fromLocalFile(path));
    }
    MediaPlayer *player() { return &m_player; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_video->setGeometry(rect());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_video && event->type() == QEvent::MouseButtonRelease) {
            if (m_player.playbackState() == MediaPlayer::State::Playing)
                m_player.pause();
            else
                m_player.play();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    MediaPlayer m_player;
    QWidget *m_video = nullptr;
};

// A PDF shown as a column of pages as wide as the view, each drawn when it
// first scrolls into sight.
class PdfPane : public ScrollView
{
public:
    PdfPane(const QString &path, QWidget *parent) : ScrollView(parent)
    {
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        // QtPdf loads with the first PDF shown.
        static auto *const open =
            LoadableModule::function<KeravPdfOpen>(QStringLiteral("kerav_pdf"), KERAV_PDF_OPEN);
        if (open)
            m_document.reset(open(path));
        connect(this, &ScrollView::didScroll, this, [this] { renderVisiblePages(); });
    }
    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    int renderedPages() const { return m_rendered; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ScrollView::resizeEvent(event);
        layoutPages();
    }

private:
    void layoutPages()
    {
        qDeleteAll(m_pages);
        m_pages.clear();
        m_rendered = 0;
        const double width = this->width();
        double y = kGap;
        for (int i = 0; i < pageCount(); ++i) {
            const QSizeF points = m_document->pagePointSize(i);
            const double height = points.width() > 0 ? width * points.height() / points.width() : width;
            auto *page = new ImageView(contentView());
            Views::setFrame(page, QRectF(0, y, width, height));
            Views::setBackgroundColor(page, Qt::white);
            page->show();
            m_pages.append(page);
            y += height + kGap;
        }
        setContentSize(QSizeF(width, y));
        renderVisiblePages();
    }
    void renderVisiblePages()
    {
        const QRectF visible(contentOffset(), QSizeF(size()));
        for (int i = 0; i < m_pages.size(); ++i) {
            ImageView *page = m_pages.at(i);
            if (!page->image().isNull() || !Views::frame(page).intersects(visible))
                continue;
            // At least twice the point size, for sharp text on any screen.
            const qreal ratio = std::max<qreal>(devicePixelRatioF(), 2.0);
            QImage image = m_document->render(i, (Views::frame(page).size() * ratio).toSize());
            image.setDevicePixelRatio(ratio);
            page->setImage(QPixmap::fromImage(image));
            ++m_rendered;
        }
    }

    static constexpr double kGap = 8;
    std::unique_ptr<PdfPages> m_document;
    QList<ImageView *> m_pages;
    int m_rendered = 0;
};

} // namespace

FileBrowserViewController::FileBrowserViewController(QWidget *parent) : QNavigationViewController(parent)
{}

FileBrowserViewController::~FileBrowserViewController()
{
    // A download does not outlive the screen.
    if (m_request)
        SYDownloadManager::sharedDownloadManager()->stopDownload(m_request);
}

void FileBrowserViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    initView();
    refreshView();
}

QString FileBrowserViewController::localPath() const
{
    return m_fileVo ? SYDownloadManager::getFilePathByURL(m_fileVo->strFileURL) : QString();
}

void FileBrowserViewController::initView()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(m_fileVo ? m_fileVo->strName : QString());

    auto *more = Utils::buttonWithTitle(
        text("Common_More", "更多"), Utils::getNavRightBtnFrame(QSizeF(102, 76)), this, [this] { doMore(); });
    setRightBarButton(more);

    m_scrollView = new ScrollView(this);
    Views::setBackgroundColor(m_scrollView, Qt::transparent);
    QWidget *page = m_scrollView->contentView();

    imgViewFileIcon = new ImageView(page);
    imgViewFileIcon->setContentMode(ImageView::ScaleAspectFill);

    lblFileName = new QLabel(page);
    lblFileName->setTextFormat(Qt::PlainText);
    lblFileName->setFont(boldFont(15));
    setLabelColor(lblFileName, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setWordWrap(true);

    lblFileSize = new QLabel(page);
    lblFileSize->setTextFormat(Qt::PlainText);
    lblFileSize->setFont(boldFont(14));
    setLabelColor(lblFileSize, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    lblFileSize->setAlignment(Qt::AlignCenter);

    btnDownload = new Button(Button::Custom, page);
    QFont buttonFont(QStringLiteral("Helvetica"));
    buttonFont.setPixelSize(16);
    btnDownload->setFont(buttonFont);
    Common::stylePrimaryButton(btnDownload);
    btnDownload->setTitleColor(QColor(136, 136, 136), Button::Highlighted);
    btnDownload->setBorder(1, Qt::transparent);
    btnDownload->setCornerRadius(3);
    connect(btnDownload, &QAbstractButton::clicked, this,
            [this] { downloadAction(Views::tag(btnDownload)); });

    viewDownloadContainer = new QWidget(page);
    viewDownloadContainer->hide();
    lblDownloadProgress = new QLabel(viewDownloadContainer);
    lblDownloadProgress->setTextFormat(Qt::PlainText);
    lblDownloadProgress->setFont(boldFont(15));
    setLabelColor(lblDownloadProgress, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    lblDownloadProgress->setAlignment(Qt::AlignCenter);
    progressViewDownload = new QProgressBar(viewDownloadContainer);
    progressViewDownload->setRange(0, 1000);
    progressViewDownload->setTextVisible(false);
    progressViewDownload->setStyleSheet(
        QStringLiteral("QProgressBar{border:none;background:rgb(221,221,224);}"
                       "QProgressBar::chunk{background:rgb(101,213,33);}"));
    btnCancel = new Button(Button::Custom, viewDownloadContainer);
    btnCancel->setImage(ImageRegistry::image(QStringLiteral("btn_cancel_download")));
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { cancelAction(); });
}

FileBrowserViewController::ContentKind FileBrowserViewController::contentKindFor(const QString &name,
                                                                                 const QString &localPath)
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

std::optional<QString> FileBrowserViewController::detectTextEncoding(const QByteArray &bytes)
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

void FileBrowserViewController::setMainButton(int tag, const QString &title)
{
    Views::setTag(btnDownload, tag);
    btnDownload->setTitle(title);
}

void FileBrowserViewController::refreshView()
{
    if (!m_scrollView)
        return;
    const QSizeF screen = screenSize();
    const double w = screen.width();
    const double h = screen.height();
    const double n = navBarHeight();
    const QString url = m_fileVo ? m_fileVo->strFileURL : QString();
    const QString name = m_fileVo ? m_fileVo->strName : QString();
    const QString path = localPath();
    if (btnRightNav)
        btnRightNav->hide();

    const bool complete = m_fileVo && SYDownloadManager::checkFileExist(url);
    const ContentKind kind = complete ? contentKindFor(name, path) : ContentKind::None;
    if (kind != ContentKind::None) {
        showContent(kind, path);
        if (m_content) {
            Views::setFrame(m_content, QRectF(0, n, w, h - n));
            Views::addSubview(this, m_content);
        }
        m_scrollView->hide();
        if (btnRightNav)
            btnRightNav->show();
        return;
    }

    clearContent();
    Views::setFrame(m_scrollView, QRectF(0, n, w, h - n));
    m_scrollView->show();

    imgViewFileIcon->setImage(ImageRegistry::image(Common::getFileIconImageByName(name)));
    Views::setFrame(imgViewFileIcon, QRectF((w - 75) / 2, 67.5, 75, 75));
    const double t = Common::getStringSize(name, lblFileName->font(), QSizeF(w - 20, 100000),
                                           LineBreakMode::ByWordWrapping)
                         .height();
    lblFileName->setText(name);
    Views::setFrame(lblFileName, QRectF(10, 152.5, w - 20, t));
    lblFileSize->setText(Common::getFileSizeFormatString(m_fileVo ? m_fileVo->lFileSize : 0));
    Views::setFrame(lblFileSize, QRectF(10, 164.5 + t, w - 20, 20));

    const double y = 204.5 + t;
    Views::setFrame(viewDownloadContainer, QRectF(0, y, w, 55));
    Views::setFrame(btnDownload, QRectF(30, y, w - 60, 44));
    Views::setFrame(lblDownloadProgress, QRectF(10, 8, w - 20, 20));
    Views::setFrame(progressViewDownload, QRectF(15, 33, w - 76, 4.5));
    Views::setFrame(btnCancel, QRectF(w - 55, 9, 50, 50));

    if (complete) {
        setMainButton(kTagOpenWithOtherApp, text("Documents_OpenFile_WithOtherApp", "用其他应用打开"));
        if (btnRightNav)
            btnRightNav->show();
    } else if (m_fileVo && SYDownloadManager::checkTempFileExist(url)) {
        setMainButton(kTagResume, text("Documents_ResumeDownload", "恢复下载"));
    } else {
        setMainButton(kTagDownload, text("Documents_DownloadFile", "下载文件"));
    }
    btnDownload->show();
    viewDownloadContainer->hide();
    m_scrollView->setContentSize(QSizeF(w, y + 100 < h - n ? h - n + 0.5 : y + 100));
}

void FileBrowserViewController::clearContent()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_shownKind = ContentKind::None;
    m_shownPath.clear();
    m_textEncoding.clear();
}

ContentWebView *FileBrowserViewController::webView() const
{
    return qobject_cast<ContentWebView *>(m_content);
}

void FileBrowserViewController::showContent(ContentKind kind, const QString &path)
{
    if (m_content && m_shownKind == kind && m_shownPath == path)
        return;
    clearContent();
    m_shownKind = kind;
    m_shownPath = path;
    const QUrl fileUrl = QUrl::fromLocalFile(path);
    switch (kind) {
    case ContentKind::Pdf: {
        m_content = new PdfPane(path, this);
        break;
    }
    case ContentKind::Media:
        m_content = new MediaView(path, this);
        break;
    case ContentKind::Text:
    case ContentKind::WebFile: {
        auto *web = new ContentWebView(this);
        web->setAllowedLocalFile(fileUrl);
        connect(web, &ContentWebView::loadStarted, this, [this] { isHideActivity(false); });
        connect(web, &ContentWebView::loadFinished, this, [this](bool) { isHideActivity(true); });
        m_content = web;
        if (kind == ContentKind::WebFile) {
            web->load(fileUrl);
            break;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            break;
        const QByteArray bytes = file.readAll();
        const std::optional<QString> label = detectTextEncoding(bytes);
        if (!label) {
            qCInfo(lcUi) << "file viewer: text in no known encoding";
            break;
        }
        m_textEncoding = *label;
        // Plain text in the skin's colours, not the browser's black on white.
        web->setPageBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
        connect(web, &ContentWebView::loadFinished, web, [web](bool ok) {
            if (ok)
                web->runJavaScript(
                    QStringLiteral("document.documentElement.style.background='%1';"
                                   "document.documentElement.style.color='%2';")
                        .arg(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")).name(),
                             SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()),
                    ContentWebView::World::App);
        });
        web->setContent(bytes, QStringLiteral("text/plain;charset=%1").arg(*label), fileUrl);
        break;
    }
    case ContentKind::None:
        break;
    }
}

void FileBrowserViewController::downloadAction(int tag)
{
    if (!m_fileVo)
        return;
    switch (tag) {
    case kTagOpenWithOtherApp:
        openInOtherApp();
        break;
    case kTagResume:
        if (m_request) {
            SYDownloadManager::sharedDownloadManager()->stopDownload(m_request);
            m_request = nullptr;
        }
        [[fallthrough]];
    case kTagDownload:
        btnDownload->hide();
        viewDownloadContainer->show();
        progressViewDownload->setValue(0);
        lblDownloadProgress->setText(text("Documents_Downloading", "下载中"));
        SYDownloadManager::sharedDownloadManager()->downloadFile(m_fileVo->strFileURL, this);
        break;
    default:
        break;
    }
}

void FileBrowserViewController::cancelAction()
{
    if (m_request)
        SYDownloadManager::sharedDownloadManager()->pauseDownload(m_request);
    refreshView();
}

void FileBrowserViewController::openInOtherApp()
{
    if (documentInteractionController)
        documentInteractionController->deleteLater();
    documentInteractionController = new DocumentInteractionController(QUrl::fromLocalFile(localPath()), this);
    if (!documentInteractionController->presentOpenInMenu(this, true) &&
        !DocumentInteractionController::mayHandOver(localPath()))
        Common::bubbleTip(text("Documents_Program_NotOpened", "程序文件不能用其他应用打开"), this);
}

void FileBrowserViewController::doMore()
{
    auto *sheet =
        new AlertView(text("Common_More", "更多"), QString(), nullptr, text("Common_Cancel", "取消"),
                      {text("Documents_Download_Again", "重新下载"), text("Documents_Send_Email", "发送邮件"),
                       text("Documents_OpenWithApplication", "用其他应用打开")});
    sheet->setObjectName(QStringLiteral("FileMoreMenu"));
    QPointer<FileBrowserViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        // The alert counts its cancel button first.
        if (self)
            self->actionSheetDidDismissWithButtonIndex(index - 1);
    });
    sheet->show(window());
}

void FileBrowserViewController::actionSheetDidDismissWithButtonIndex(int index)
{
    if (!m_fileVo)
        return;
    switch (index) {
    case 0:
        if (SYDownloadManager::checkFileExist(m_fileVo->strFileURL)) {
            QFile::remove(localPath());
            // A partial file left beside it would be resumed, not replaced.
            SYDownloadManager::removeTempFile(m_fileVo->strFileURL);
            refreshView();
            setMainButton(kTagDownload, text("Documents_DownloadFile", "下载文件"));
            downloadAction(kTagDownload);
        }
        break;
    case 1:
        sendMail();
        break;
    case 2:
        openInOtherApp();
        break;
    default:
        break;
    }
}

void FileBrowserViewController::sendMail()
{
    QFile file(localPath());
    if (!m_fileVo || !SYDownloadManager::checkFileExist(m_fileVo->strFileURL) ||
        !file.open(QIODevice::ReadOnly))
        return;
    // This desktop has no mail composer to hand the file to; as on a phone
    // without mail, nothing happens.
    qCInfo(lcUi) << "file viewer: no mail composer available";
}

QString FileBrowserViewController::mailResultText(MailResult result)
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

void FileBrowserViewController::mailComposeFinished(MailResult result)
{
    Common::bubbleTip(mailResultText(result), this);
}

void FileBrowserViewController::backButtonClicked()
{
    if (m_request) {
        SYDownloadManager::sharedDownloadManager()->stopDownload(m_request);
        m_request = nullptr;
    }
    QNavigationViewController::backButtonClicked();
}

void FileBrowserViewController::startDownload(SYHTTPRequestOperation *operation)
{
    m_request = operation;
}

void FileBrowserViewController::updateDownloadProgress(SYHTTPRequestOperation *, quint64 bytesOfRead,
                                                       quint64 bytesOfExpected)
{
    lblDownloadProgress->setText(QStringLiteral("%1...(%2/%3)")
                                     .arg(text("Documents_Downloading", "下载中"),
                                          Common::getFileSizeFormatString(bytesOfRead),
                                          Common::getFileSizeFormatString(bytesOfExpected)));
    const double fraction = bytesOfExpected == 0 ? 0.0 : double(bytesOfRead) / double(bytesOfExpected);
    progressViewDownload->setValue(int(std::clamp(fraction, 0.0, 1.0) * progressViewDownload->maximum()));
}

void FileBrowserViewController::finishedDownload(SYHTTPRequestOperation *, const OptionalNetworkError &)
{
    // A failure shows nothing: the page offers to resume (or to download).
    refreshView();
    if (m_request) {
        SYDownloadManager::sharedDownloadManager()->stopDownload(m_request);
        m_request = nullptr;
    }
}

} // namespace kerav
