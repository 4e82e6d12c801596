#include "ui/files/FileBrowserViewController.h"

#include "core/CommonFile.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/LoadableModule.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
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
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kerav {

namespace {

// A document's page is white, as printed, whatever the skin.
const QColor kPageGround(255, 255, 255);

QString text(const char *key, const char *value)
{
    return FileBrowserModel::text(key, value);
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
            Views::setBackgroundColor(page, kPageGround);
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

FileBrowserViewController::FileBrowserViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new FileBrowserModel(this))
{
    connect(m_model, &FileBrowserModel::stageChanged, this, &FileBrowserViewController::refreshView);
    connect(m_model, &FileBrowserModel::progressChanged, this, &FileBrowserViewController::showProgress);
    connect(m_model, &FileBrowserModel::openElsewhereRequested, this,
            &FileBrowserViewController::openInOtherApp);
    connect(m_model, &FileBrowserModel::mailRequested, this, &FileBrowserViewController::sendMail);
    connect(m_model, &FileBrowserModel::downloadFailed, this,
            [this](const QString &why) { Common::bubbleTip(why, this); });
}

FileBrowserViewController::~FileBrowserViewController()
{
    // A download does not outlive the screen, and tells it nothing more.
    m_model->disconnect(this);
    m_model->stop();
}

void FileBrowserViewController::setM_fileVo(const std::shared_ptr<FileVo> &fileVo)
{
    m_model->setM_fileVo(fileVo);
}

std::shared_ptr<FileVo> FileBrowserViewController::m_fileVo() const
{
    return m_model->m_fileVo();
}

void FileBrowserViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    initView();
    refreshView();
}

void FileBrowserViewController::initView()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(m_model->name());

    auto *more = Utils::buttonWithTitle(
        text("Common_More", "更多"), Utils::getNavRightBtnFrame(QSizeF(102, 76)), this, [this] { doMore(); });
    setRightBarButton(more);

    m_scrollView = new ScrollView(this);
    Views::setBackgroundColor(m_scrollView, FixedColors::kClear);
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
    btnDownload->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    btnDownload->setBorder(1, FixedColors::kClear);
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
        QStringLiteral("QProgressBar{border:none;background:%1;}"
                       "QProgressBar::chunk{background:%2;}")
            .arg(skin("Wire_Frame_Color").name(), skin("Download_Progress_Color").name()));
    btnCancel = new Button(Button::Custom, viewDownloadContainer);
    btnCancel->setImage(ImageRegistry::image(QStringLiteral("btn_cancel_download")));
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { cancelAction(); });
}

void FileBrowserViewController::refreshView()
{
    if (!m_scrollView)
        return;
    const QSizeF screen = screenSize();
    const double w = screen.width();
    const double h = screen.height();
    const double n = navBarHeight();
    const QString name = m_model->name();
    if (btnRightNav)
        btnRightNav->setVisible(m_model->offersMore());

    const ContentKind kind = m_model->contentKind();
    if (kind != ContentKind::None) {
        showContent(kind, m_model->localPath());
        if (m_content) {
            Views::setFrame(m_content, QRectF(0, n, w, h - n));
            Views::addSubview(this, m_content);
        }
        m_scrollView->hide();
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
    lblFileSize->setText(m_model->sizeText());
    Views::setFrame(lblFileSize, QRectF(10, 164.5 + t, w - 20, 20));

    const double y = 204.5 + t;
    Views::setFrame(viewDownloadContainer, QRectF(0, y, w, 55));
    Views::setFrame(btnDownload, QRectF(30, y, w - 60, 44));
    Views::setFrame(lblDownloadProgress, QRectF(10, 8, w - 20, 20));
    Views::setFrame(progressViewDownload, QRectF(15, 33, w - 76, 4.5));
    Views::setFrame(btnCancel, QRectF(w - 55, 9, 50, 50));

    const bool downloading = m_model->stage() == FileBrowserModel::Stage::Downloading;
    Views::setTag(btnDownload, m_model->mainButtonTag());
    btnDownload->setTitle(m_model->mainButtonTitle());
    btnDownload->setVisible(!downloading);
    viewDownloadContainer->setVisible(downloading);
    showProgress();
    m_scrollView->setContentSize(QSizeF(w, y + 100 < h - n ? h - n + 0.5 : y + 100));
}

void FileBrowserViewController::showProgress()
{
    if (!progressViewDownload)
        return;
    lblDownloadProgress->setText(m_model->progressText());
    progressViewDownload->setValue(int(m_model->progressFraction() * progressViewDownload->maximum()));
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
        const std::optional<QString> label = FileBrowserModel::detectTextEncoding(bytes);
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
    m_model->mainAction(tag);
}

void FileBrowserViewController::cancelAction()
{
    m_model->pause();
}

void FileBrowserViewController::openInOtherApp()
{
    const QString path = m_model->localPath();
    if (documentInteractionController)
        documentInteractionController->deleteLater();
    documentInteractionController = new DocumentInteractionController(QUrl::fromLocalFile(path), this);
    if (!documentInteractionController->presentOpenInMenu(this, true) &&
        !DocumentInteractionController::mayHandOver(path))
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
    m_model->moreChosen(index);
}

void FileBrowserViewController::sendMail()
{
    QFile file(m_model->localPath());
    if (m_model->stage() != FileBrowserModel::Stage::Complete || !file.open(QIODevice::ReadOnly))
        return;
    // This desktop has no mail composer to hand the file to; as on a phone
    // without mail, nothing happens.
    qCInfo(lcUi) << "file viewer: no mail composer available";
}

void FileBrowserViewController::mailComposeFinished(MailResult result)
{
    Common::bubbleTip(FileBrowserModel::mailResultText(result), this);
}

void FileBrowserViewController::backButtonClicked()
{
    m_model->stop();
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
