#include "platform/picker/MediaPickerView.h"

#include "platform/ui/ImageRegistry.h"
#include "platform/ui/PlainText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace kerav {

namespace {

const QColor kPage(16, 18, 22);
const QColor kBar(28, 31, 38);
const QColor kText(235, 236, 240);
const QColor kMark(239, 111, 88);
constexpr int kBaseRole = Qt::UserRole + 1;
constexpr int kThumbnailsPerTurn = 8;

QPushButton *barButton(QWidget *parent, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }"
                                         "QPushButton:disabled { color: #6e7480; }")
                              .arg(kText.name()));
    return button;
}

// The bare back chevron, as every screen's back item shows it.
QIcon backChevron()
{
    QPixmap pix(QSize(13, 22) * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    ImageRegistry::paintBackChevron(p, QRectF(2, 2, 9, 18), kText);
    return QIcon(pix);
}

QListWidget *listView(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; }"
                       "QListWidget::item { border-bottom: 1px solid #2b2f38; padding-left: 12px; }")
            .arg(kPage.name(), kText.name()));
    return list;
}

// A video's tile: no frame is read, its name on a dark tile with the play mark.
QPixmap videoTile(const QString &path, int side)
{
    QPixmap tile(side, side);
    tile.fill(kBar);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    const QPointF c(side / 2.0, side / 2.0 - 8);
    p.drawPolygon(QPolygonF({c + QPointF(-8, -10), c + QPointF(-8, 10), c + QPointF(10, 0)}));
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(kText);
    const QRect line(3, side - 18, side - 6, 14);
    p.drawText(line, Qt::AlignCenter,
               QFontMetrics(font).elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, line.width()));
    return tile;
}

QPixmap pictureTile(const QString &path, int side)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A square cut from the middle, as a phone's grid shows it.
    if (size.isValid() && size.width() > 0 && size.height() > 0) {
        const double scale = double(side) / std::min(size.width(), size.height());
        reader.setScaledSize(QSize(std::max(side, int(size.width() * scale + 0.5)),
                                   std::max(side, int(size.height() * scale + 0.5))));
    }
    QImage image = reader.read();
    QPixmap tile(side, side);
    tile.fill(kBar);
    if (!image.isNull()) {
        QPainter p(&tile);
        p.drawImage(QPoint(0, 0), image,
                    QRect((image.width() - side) / 2, (image.height() - side) / 2, side, side));
    }
    return tile;
}

// The tile with its mark: the place in the order chosen, or an empty ring.
QPixmap marked(const QPixmap &base, int place, bool multiple)
{
    if (!multiple || base.isNull())
        return base;
    QPixmap tile = base;
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(tile.width() - 24, 4, 20, 20);
    if (place > 0) {
        p.fillRect(tile.rect(), QColor(0, 0, 0, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(kMark);
        p.drawEllipse(ring);
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(ring, Qt::AlignCenter, QString::number(place));
    } else {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(ring);
    }
    return tile;
}

} // namespace

QStringList MediaPickerView::patterns(Kind kind)
{
    if (kind == Kind::Videos)
        return {QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.m4v"),
                QStringLiteral("*.3gp"), QStringLiteral("*.mkv"), QStringLiteral("*.webm")};
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
            QStringLiteral("*.bmp"), QStringLiteral("*.gif"),  QStringLiteral("*.webp"),
            QStringLiteral("*.heic")};
}

MediaPickerView *MediaPickerView::present(QWidget *window, Kind kind, const QString &folder, bool multiple,
                                          Done done)
{
    auto *view = new MediaPickerView(window, kind, multiple, std::move(done));
    view->showFolder(folder);
    view->show();
    view->raise();
    view->setFocus();
    return view;
}

MediaPickerView::MediaPickerView(QWidget *window, Kind kind, bool multiple, Done done)
    : QWidget(window), m_kind(kind), m_multiple(multiple), m_done(std::move(done))
{
    setObjectName(QStringLiteral("MediaPickerView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_cancel = barButton(this, QStringLiteral("取消"));
    m_cancel->setObjectName(QStringLiteral("MediaPickerCancel"));
    m_title = barButton(this, QString());
    m_title->setObjectName(QStringLiteral("MediaPickerFolder"));
    m_finish = barButton(this, QStringLiteral("完成"));
    m_finish->setObjectName(QStringLiteral("MediaPickerDone"));
    m_finish->setVisible(multiple);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (isChoosingFolder())
            showFolder(m_folder);
        else
            cancel();
    });
    connect(m_title, &QPushButton::clicked, this, &MediaPickerView::openFolderList);
    connect(m_finish, &QPushButton::clicked, this, &MediaPickerView::finish);

    m_grid = listView(this);
    m_grid->setObjectName(QStringLiteral("MediaPickerGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setUniformItemSizes(true);
    m_grid->setSpacing(0);
    m_grid->setStyleSheet(QStringLiteral("QListWidget { background: %1; }").arg(kPage.name()));
    connect(m_grid, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { tapFile(m_grid->row(item)); });
    m_folders = listView(this);
    m_folders->setObjectName(QStringLiteral("MediaPickerFolders"));
    m_folders->hide();
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showFolder(item->data(Qt::UserRole).toString()); });
    m_empty = new QLabel(this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setStyleSheet(QStringLiteral("color: #9aa0aa;"));
    m_empty->setText(kind == Kind::Videos ? QStringLiteral("这个文件夹里没有视频")
                                          : QStringLiteral("这个文件夹里没有图片"));
    m_thumbnails = new QTimer(this);
    m_thumbnails->setInterval(0);
    connect(m_thumbnails, &QTimer::timeout, this, &MediaPickerView::loadSomeThumbnails);

    // Escape closes the picker first, before the window goes back a screen.
    qApp->installEventFilter(this);
    window->installEventFilter(this);
    setGeometry(window->rect());
    layoutViews();
}

QStringList MediaPickerView::shownFiles() const
{
    return m_files;
}

bool MediaPickerView::thumbnailsPending() const
{
    return m_thumbnails->isActive();
}

bool MediaPickerView::isChoosingFolder() const
{
    return m_folders->isVisibleTo(this);
}

QStringList MediaPickerView::folderChoices() const
{
    QStringList out;
    for (int i = 0; i < m_folders->count(); ++i)
        out << m_folders->item(i)->data(Qt::UserRole).toString();
    return out;
}

void MediaPickerView::showFolder(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    m_folder = dir.absolutePath();
    m_chosen.clear();
    m_files.clear();
    for (const QFileInfo &info :
         dir.entryInfoList(patterns(m_kind), QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        m_files << info.absoluteFilePath();
    m_grid->clear();
    const int side = std::max(40, (width() - 4) / kColumns);
    for (const QString &file : std::as_const(m_files)) {
        auto *item = new QListWidgetItem(m_grid);
        item->setSizeHint(QSize(side, side));
        item->setToolTip(PlainText::forToolTip(QFileInfo(file).fileName()));
    }
    m_nextThumbnail = 0;
    m_thumbnails->start();
    m_folders->hide();
    m_grid->show();
    m_empty->setVisible(m_files.isEmpty());
    const QString name = dir.dirName().isEmpty() ? m_folder : dir.dirName();
    m_title->setText(QStringLiteral("%1 ▾").arg(name));
    m_title->setToolTip(PlainText::forToolTip(m_folder));
    m_cancel->setText(QStringLiteral("取消"));
    m_cancel->setIcon(QIcon());
    m_cancel->setAccessibleName(QString());
    m_finish->setVisible(m_multiple);
    renderCount();
    layoutViews();
}

void MediaPickerView::openFolderList()
{
    m_folders->clear();
    QStringList seen;
    const auto add = [this, &seen](const QString &path, const QString &label) {
        const QString absolute = QDir(path).absolutePath();
        if (path.isEmpty() || seen.contains(absolute) || !QFileInfo(absolute).isDir())
            return;
        seen << absolute;
        auto *item = new QListWidgetItem(label, m_folders);
        item->setData(Qt::UserRole, absolute);
        item->setToolTip(PlainText::forToolTip(absolute));
        item->setSizeHint(QSize(width(), 44));
    };
    QDir current(m_folder);
    if (current.cdUp())
        add(current.absolutePath(), QStringLiteral("上一级（%1）").arg(current.dirName()));
    for (const QFileInfo &sub : QDir(m_folder).entryInfoList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        add(sub.absoluteFilePath(), sub.fileName());
    const QStandardPaths::StandardLocation places[] = {
        QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation, QStandardPaths::DownloadLocation,
        QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation};
    for (const QStandardPaths::StandardLocation place : places)
        add(QStandardPaths::writableLocation(place), QStandardPaths::displayName(place));
    m_thumbnails->stop();
    m_grid->hide();
    m_empty->hide();
    m_folders->show();
    m_title->setText(QStringLiteral("选择文件夹"));
    m_cancel->setText(QString());
    m_cancel->setIcon(backChevron());
    m_cancel->setIconSize(QSize(13, 22));
    m_cancel->setAccessibleName(QStringLiteral("返回"));
    m_finish->hide();
    layoutViews();
}

void MediaPickerView::tapFile(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    const QString file = m_files.at(index);
    if (!m_multiple) {
        answer({file});
        return;
    }
    if (!m_chosen.removeOne(file))
        m_chosen << file;
    // Every mark shows its place in the order chosen.
    for (int i = 0; i < m_grid->count(); ++i) {
        QListWidgetItem *item = m_grid->item(i);
        const QPixmap base = item->data(kBaseRole).value<QPixmap>();
        if (!base.isNull())
            item->setIcon(QIcon(marked(base, int(m_chosen.indexOf(m_files.at(i))) + 1, m_multiple)));
    }
    renderCount();
}

void MediaPickerView::finish()
{
    answer(m_chosen);
}

void MediaPickerView::cancel()
{
    answer({});
}

void MediaPickerView::answer(const QStringList &files)
{
    if (!m_done)
        return;
    const Done done = std::move(m_done);
    m_done = nullptr;
    m_thumbnails->stop();
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
    done(files);
}

void MediaPickerView::renderCount()
{
    m_finish->setEnabled(!m_chosen.isEmpty());
    m_finish->setText(m_chosen.isEmpty() ? QStringLiteral("完成")
                                         : QStringLiteral("完成(%1)").arg(m_chosen.size()));
}

void MediaPickerView::loadSomeThumbnails()
{
    const int side = std::max(40, (width() - 4) / kColumns);
    const int icon = side - 2;
    m_grid->setIconSize(QSize(icon, icon));
    m_grid->setGridSize(QSize(side, side));
    for (int n = 0; n < kThumbnailsPerTurn && m_nextThumbnail < m_files.size(); ++n, ++m_nextThumbnail) {
        const QString file = m_files.at(m_nextThumbnail);
        const QPixmap base = m_kind == Kind::Videos ? videoTile(file, icon) : pictureTile(file, icon);
        QListWidgetItem *item = m_grid->item(m_nextThumbnail);
        item->setData(kBaseRole, QVariant::fromValue(base));
        item->setIcon(QIcon(marked(base, int(m_chosen.indexOf(file)) + 1, m_multiple)));
    }
    if (m_nextThumbnail >= m_files.size())
        m_thumbnails->stop();
}

void MediaPickerView::layoutViews()
{
    const int w = width(), h = height();
    m_cancel->setGeometry(4, 0, 64, kBarHeight);
    m_finish->setGeometry(w - 84, 0, 80, kBarHeight);
    m_title->setGeometry(72, 0, w - 160, kBarHeight);
    m_title->setText(QFontMetrics(m_title->font()).elidedText(m_title->text(), Qt::ElideMiddle, w - 170));
    const QRect body(0, kBarHeight, w, std::max(0, h - kBarHeight));
    m_grid->setGeometry(body);
    m_folders->setGeometry(body);
    m_empty->setGeometry(body);
    const int side = std::max(40, (w - 4) / kColumns);
    m_grid->setGridSize(QSize(side, side));
    m_grid->setIconSize(QSize(side - 2, side - 2));
}

void MediaPickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kPage);
    p.fillRect(QRect(0, 0, width(), kBarHeight), kBar);
}

void MediaPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void MediaPickerView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MediaPickerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == window()) {
            if (isChoosingFolder())
                showFolder(m_folder);
            else
                cancel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kerav
