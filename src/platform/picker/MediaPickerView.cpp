#include "platform/picker/MediaPickerView.h"

#include "platform/Dispatch.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Sheets.h"

#include <QAbstractListModel>
#include <QCache>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace kerav {

namespace {

// The skin's colours (the day skin's when none is set).
QColor skin(const char *key, const QColor &day)
{
    return AlertView::skinColor(QString::fromLatin1(key), day);
}

QColor barColor()
{
    return skin("Theme_Color", QColor(239, 111, 88));
}

QColor barTextColor()
{
    return skin("Nav_Btn_Tint_Color", Qt::white);
}

QColor tileColor()
{
    return skin("Wire_Frame_Color", QColor(221, 221, 221));
}

constexpr int kSideMargin = 8;
// The gap each side of a tile leaves, between its cell's edge and its picture.
constexpr int kTileGap = 1;
// Thumbnails kept in memory, tiles of the grid.
constexpr int kThumbnailsKept = 600;
// Rows above and below the view whose thumbnails are read ahead.
constexpr int kRowsAhead = 1;

QPushButton *barButton(QWidget *parent, const QString &title, int pixelSize, bool bold)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    button->setFont(font);
    QColor faded = barTextColor();
    faded.setAlphaF(faded.alphaF() * 0.45);
    // Showing the back chevron, the button keeps it where every bar's stands
    // (2 points in from the bar's margin), not in the button's middle.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %3; border: none; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(barTextColor().name(QColor::HexArgb), faded.name(QColor::HexArgb),
                                   FixedColors::css(FixedColors::kClear)));
    return button;
}

// A name on one line, each "&" shown as itself.
QString oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        line += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator
                    ? QChar(' ')
                    : c;
    return PlainText::forMenu(line);
}

MediaPickerView::VideoFrames &videoFrames()
{
    static MediaPickerView::VideoFrames frames;
    return frames;
}

// The play mark over a video's tile, a little above its middle, on a shade
// that keeps it seen on a light frame.
void paintPlayMark(QPainter &p, const QRect &tile)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c = QRectF(tile).center() - QPointF(0, 8);
    p.setBrush(FixedColors::shade(90));
    p.drawEllipse(c, 17, 17);
    QColor mark = FixedColors::kOnFill;
    mark.setAlpha(220);
    p.setBrush(mark);
    p.drawPolygon(QPolygonF({c + QPointF(-8, -10), c + QPointF(-8, 10), c + QPointF(10, 0)}));
    p.restore();
}

// A video's tile while its frame is read, or when none can be: its name on
// a plain tile with the play mark.
void paintPlainVideoTile(QPainter &p, const QRect &tile, const QString &path)
{
    p.fillRect(tile, skin("Picker_Video_Tile_Color", QColor(40, 44, 52)));
    paintPlayMark(p, tile);
    p.save();
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(skin("Picker_Video_Name_Color", QColor(235, 236, 240)));
    const QRect line(tile.left() + 3, tile.bottom() - 17, tile.width() - 6, 14);
    p.drawText(line, Qt::AlignCenter,
               QFontMetrics(font).elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, line.width()));
    p.restore();
}

// The middle square of a picture covering side x side pixels.
QImage middleSquare(const QImage &image, int side)
{
    if (image.isNull())
        return image;
    const int cut = std::min({side, image.width(), image.height()});
    return image.copy((image.width() - cut) / 2, (image.height() - cut) / 2, cut, cut);
}

// A clip's tile: the middle square of its first frame. The frame is asked
// at three tiles a side, so that a frame up to three times as wide as high
// still covers the tile.
QImage videoTile(const MediaPickerView::VideoFrames &frames, const QString &path, int side)
{
    if (!frames)
        return {};
    const QImage frame = frames(path, QSize(side, side) * 3);
    if (frame.isNull())
        return frame;
    return middleSquare(frame.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
                        side);
}

// A square cut from the middle of the picture, as a phone's grid shows it,
// decoded at the tile's size.
QImage pictureTile(const QString &path, int side)
{
    return middleSquare(ImageDecode::decodeFile(path, QSize(side, side), ImageDecode::kMaxPixels,
                                                ImageDecode::kOwnDecodeBytes),
                        side);
}

QPixmap *thumbnailOf(const QImage &image, double ratio)
{
    auto *pixmap = new QPixmap(QPixmap::fromImage(image));
    pixmap->setDevicePixelRatio(ratio);
    return pixmap;
}

// The name at the end of a path.
QStringView fileName(const QString &path)
{
    return QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// a.compare(b, Qt::CaseInsensitive), with the ASCII letters of a name compared
// in place: a folder's names are mostly ASCII, and its sort compares each many
// times.
int compareWithoutCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString lastFolderKey(MediaPickerView::Kind kind)
{
    return kind == MediaPickerView::Kind::Videos ? QStringLiteral("MediaPickerLastVideoFolder")
                                                 : QStringLiteral("MediaPickerLastPictureFolder");
}

} // namespace

// The grid's files and marks, and the thumbnails of the tiles in view: each
// read off the main thread once its tile comes into view, dropped when it
// leaves before its turn.
class PickerGridModel : public QAbstractListModel
{
public:
    PickerGridModel(MediaPickerView::Kind kind, QObject *parent)
        : QAbstractListModel(parent), m_kind(kind), m_thumbnails(kThumbnailsKept)
    {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(files.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= files.size())
            return {};
        if (role == Qt::ToolTipRole)
            return PlainText::forToolTip(QFileInfo(files.at(index.row())).fileName());
        if (role == Qt::SizeHintRole)
            return QSize(m_side, m_side);
        // The tile's picture, for whoever looks at the view's items.
        if (role == Qt::DecorationRole) {
            const QPixmap held = thumbnail(index.row());
            return held.isNull() ? QVariant() : QVariant(QIcon(held));
        }
        return {};
    }

    void setFiles(const QStringList &list)
    {
        beginResetModel();
        dropRequests();
        files = list;
        chosen.clear();
        m_failed.clear();
        endResetModel();
    }

    void setSide(int side)
    {
        if (side == m_side)
            return;
        m_side = side;
        dropRequests();
        m_thumbnails.clear();
        m_failed.clear();
    }
    int side() const { return m_side; }
    void setPixelRatio(double ratio) { m_pixelRatio = ratio; }

    // The tile's thumbnail, null while it is being read (or could not be).
    QPixmap thumbnail(int row) const
    {
        const QPixmap *held = m_thumbnails.object(files.value(row));
        return held ? *held : QPixmap();
    }
    bool settled(int row) const
    {
        const QString &file = files.at(row);
        return m_thumbnails.contains(file) || m_failed.contains(file);
    }
    int place(int row) const { return int(chosen.indexOf(files.at(row))) + 1; }

    // Reads the thumbnails of rows first..last and drops the requests of
    // any other row.
    void want(int first, int last)
    {
        for (auto it = m_requests.begin(); it != m_requests.end();) {
            const int row = it.value().row;
            if (row < first || row > last) {
                ImageDecode::withdraw(it.value().ticket);
                it = m_requests.erase(it);
            } else {
                ++it;
            }
        }
        for (int row = std::max(0, first); row <= last && row < files.size(); ++row) {
            const QString file = files.at(row);
            if (settled(row) || m_requests.contains(file))
                continue;
            const bool video = m_kind == MediaPickerView::Kind::Videos;
            // Without a frame reader a video keeps its plain tile.
            if (video && !videoFrames()) {
                m_failed.insert(file);
                continue;
            }
            // Decoded for the screen's pixels at the size the tile shows it,
            // so that painting copies it unscaled.
            const int side = qRound((m_side - 2 * kTileGap) * m_pixelRatio);
            const quint64 serial = ++m_serial;
            const double ratio = m_pixelRatio;
            std::function<QImage()> work;
            if (video)
                work = [frames = videoFrames(), file, side] { return videoTile(frames, file, side); };
            else
                work = [file, side] { return pictureTile(file, side); };
            const ImageDecode::Ticket ticket =
                ImageDecode::run(this, std::move(work), [this, file, serial, ratio](const QImage &image) {
                    const auto it = m_requests.find(file);
                    if (it == m_requests.end() || it->serial != serial)
                        return;
                    const int row = it->row;
                    m_requests.erase(it);
                    if (image.isNull())
                        m_failed.insert(file);
                    else
                        m_thumbnails.insert(file, thumbnailOf(image, ratio));
                    emit dataChanged(index(row), index(row), {Qt::DecorationRole});
                });
            m_requests.insert(file, Request{row, serial, ticket});
        }
    }
    bool reading() const { return !m_requests.isEmpty(); }
    MediaPickerView::Kind kind() const { return m_kind; }

    QStringList files;
    QStringList chosen;

private:
    // A thumbnail asked: dropped, its decode is withdrawn if it has not
    // started, and its answer ignored if it has.
    struct Request
    {
        int row = 0;
        quint64 serial = 0;
        ImageDecode::Ticket ticket;
    };
    void dropRequests()
    {
        for (const Request &r : std::as_const(m_requests))
            ImageDecode::withdraw(r.ticket);
        m_requests.clear();
    }

    MediaPickerView::Kind m_kind;
    int m_side = 40;
    double m_pixelRatio = 1.0;
    QCache<QString, QPixmap> m_thumbnails;
    QSet<QString> m_failed;
    QHash<QString, Request> m_requests;
    quint64 m_serial = 0;
};

namespace {

// The grid: its tiles all take the grid's size, so a change of a tile's data
// never moves a tile. It repaints the tile without laying every tile out
// again, as a list view does on each change.
class PickerGrid : public QListView
{
public:
    using QListView::QListView;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override
    {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    }
};

// Draws a tile: its thumbnail (a plain tile while it is read) and, when
// several may be chosen, its mark: the place in the order chosen, or an
// empty ring.
class TileDelegate : public QStyledItemDelegate
{
public:
    TileDelegate(const PickerGridModel *model, bool multiple, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_multiple(multiple)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect tile = option.rect.adjusted(kTileGap, kTileGap, -kTileGap, -kTileGap);
        const QPixmap thumbnail = m_model->thumbnail(index.row());
        const bool video = m_model->kind() == MediaPickerView::Kind::Videos;
        if (!thumbnail.isNull())
            p->drawPixmap(tile, thumbnail);
        else if (video)
            paintPlainVideoTile(*p, tile, m_model->files.at(index.row()));
        else
            p->fillRect(tile, tileColor());
        if (video && !thumbnail.isNull())
            paintPlayMark(*p, tile);
        if (!m_multiple)
            return;
        const QRectF ring(tile.right() - 23, tile.top() + 4, 20, 20);
        const int place = m_model->place(index.row());
        if (place <= 0) {
            p->drawPixmap(ring.topLeft() - QPointF(kRingMargin, kRingMargin),
                          emptyRing(p->device()->devicePixelRatioF()));
            return;
        }
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(tile, skin("Picker_Chosen_Dim_Color", QColor(0, 0, 0, 70)));
        p->setPen(Qt::NoPen);
        p->setBrush(skin("Picker_Order_Color", QColor(185, 64, 44)));
        p->drawEllipse(ring);
        QFont font = p->font();
        font.setPixelSize(12);
        font.setBold(true);
        p->setFont(font);
        p->setPen(FixedColors::kOnFill);
        p->drawText(ring, Qt::AlignCenter, QString::number(place));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(m_model->side(), m_model->side());
    }

private:
    static constexpr int kRingMargin = 1;
    // The ring of a tile not chosen, drawn once for the screen's pixels and
    // copied onto each tile.
    const QPixmap &emptyRing(double ratio) const
    {
        if (m_emptyRing.isNull() || !qFuzzyCompare(m_emptyRing.devicePixelRatio(), ratio)) {
            const int side = 20 + 2 * kRingMargin;
            m_emptyRing = QPixmap(QSize(side, side) * ratio);
            m_emptyRing.setDevicePixelRatio(ratio);
            m_emptyRing.fill(FixedColors::kClear);
            QPainter p(&m_emptyRing);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(FixedColors::kOnFill, 1.5));
            p.setBrush(FixedColors::shade(60));
            p.drawEllipse(QRectF(kRingMargin, kRingMargin, 20, 20));
        }
        return m_emptyRing;
    }

    const PickerGridModel *m_model;
    bool m_multiple;
    mutable QPixmap m_emptyRing;
};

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

QStringList MediaPickerView::listFolder(const QString &folder, Kind kind)
{
    QStringList suffixes;
    for (const QString &pattern : patterns(kind))
        suffixes << pattern.mid(1);
    QStringList paths;
    const QString base = QDir(folder).absolutePath();
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    // The entries' names and types as the folder gives them, with no file
    // information made for each: only a link (or an entry of no given type)
    // asks for more. Hidden files stay out.
    DIR *dir = opendir(QFile::encodeName(base).constData());
    if (!dir)
        return paths;
    while (const dirent *entry = readdir(dir)) {
        const unsigned char type = entry->d_type;
        if (entry->d_name[0] == '.' || (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const bool matches = std::any_of(suffixes.cbegin(), suffixes.cend(), [&name](const QString &suffix) {
            return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
        });
        if (!matches)
            continue;
        // A link counts when it leads to a regular file: not to a device.
        struct stat info = {};
        if (type != DT_REG && (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)))
            continue;
        paths << prefix + name;
    }
    closedir(dir);
    // Every path is the folder's and a name: the names start at one place.
    const qsizetype nameAt = paths.isEmpty() ? 0 : paths.first().size() - fileName(paths.first()).size();
    std::sort(paths.begin(), paths.end(), [nameAt](const QString &a, const QString &b) {
        const QStringView nameA = QStringView(a).sliced(nameAt), nameB = QStringView(b).sliced(nameAt);
        const int order = compareWithoutCase(nameA, nameB);
        return order != 0 ? order < 0 : nameA < nameB;
    });
    return paths;
}

QString MediaPickerView::lastFolder(Kind kind)
{
    const QString folder = UserDefaults::stringForKey(lastFolderKey(kind));
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void MediaPickerView::setVideoFrames(VideoFrames frames)
{
    videoFrames() = std::move(frames);
}

MediaPickerView *MediaPickerView::present(QWidget *window, Kind kind, const QString &folder, bool multiple,
                                          Done done)
{
    auto *view = new MediaPickerView(window, kind, multiple, std::move(done));
    const QString last = lastFolder(kind);
    view->showFolder(last.isEmpty() ? folder : last);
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
    m_cancel = barButton(this, QStringLiteral("取消"), 16, false);
    m_cancel->setObjectName(QStringLiteral("MediaPickerCancel"));
    m_title = barButton(this, QString(), 17, true);
    m_title->setObjectName(QStringLiteral("MediaPickerFolder"));
    m_finish = barButton(this, QStringLiteral("完成"), 16, false);
    m_finish->setObjectName(QStringLiteral("MediaPickerDone"));
    m_finish->setVisible(multiple);
    // The folder list's way back, in the cancel button's place while it shows.
    m_back = NavigationBar::makeBackButton(barTextColor(), this, QRectF(kSideMargin, 0, 44, kBarHeight));
    m_back->setObjectName(QStringLiteral("MediaPickerBack"));
    m_back->hide();
    connect(m_cancel, &QPushButton::clicked, this, &MediaPickerView::cancel);
    connect(m_back, &QAbstractButton::clicked, this, [this] { showFolder(m_folder); });
    connect(m_title, &QPushButton::clicked, this, &MediaPickerView::openFolderList);
    connect(m_finish, &QPushButton::clicked, this, &MediaPickerView::finish);

    const QColor page = skin("Function_BK_Color", Qt::white);
    m_model = new PickerGridModel(kind, this);
    m_grid = new PickerGrid(this);
    m_grid->setObjectName(QStringLiteral("MediaPickerGrid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TileDelegate(m_model, multiple, m_grid));
    m_grid->setViewMode(QListView::ListMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setUniformItemSizes(true);
    m_grid->setSpacing(0);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setStyleSheet(QStringLiteral("QListView { background: %1; }").arg(page.name()));
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) { tapFile(index.row()); });
    // The thumbnails of the tiles that come into view, once the view has
    // settled on this turn.
    m_visible = new QTimer(this);
    m_visible->setSingleShot(true);
    m_visible->setInterval(0);
    connect(m_visible, &QTimer::timeout, this, &MediaPickerView::readVisible);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &MediaPickerView::readVisibleSoon);
    connect(m_grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, &MediaPickerView::readVisibleSoon);
    connect(m_model, &QAbstractItemModel::modelReset, this, &MediaPickerView::readVisibleSoon);
    m_grid->viewport()->installEventFilter(this);

    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("MediaPickerFolders"));
    m_folders->setFrameShape(QFrame::NoFrame);
    m_folders->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_folders->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_folders->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_folders->setSelectionMode(QAbstractItemView::NoSelection);
    m_folders->setFocusPolicy(Qt::NoFocus);
    m_folders->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; }"
                       "QListWidget::item { border-bottom: 1px solid %3; padding-left: 15px; }")
            .arg(page.name(), skin("Menu_Title_Color", QColor(51, 51, 51)).name(), tileColor().name()));
    QFont rows = m_folders->font();
    rows.setPixelSize(16);
    m_folders->setFont(rows);
    m_folders->hide();
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showFolder(item->data(Qt::UserRole).toString()); });
    m_empty = new QLabel(this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                               .arg(skin("Menu_Title_Color", QColor(51, 51, 51)).name(),
                                    skin("Page_BK_Color", QColor(240, 240, 240)).name()));
    m_empty->setText(kind == Kind::Videos ? QStringLiteral("这个文件夹里没有视频")
                                          : QStringLiteral("这个文件夹里没有图片"));

    // Escape closes the picker (its folder list first) before the window
    // goes back a screen.
    Sheets::opened(this, [this] { cancel(); });
    window->installEventFilter(this);
    setGeometry(window->rect());
    layoutViews();
}

QStringList MediaPickerView::shownFiles() const
{
    return m_model->files;
}

bool MediaPickerView::thumbnailsPending() const
{
    return isListing() || m_model->reading() || m_visible->isActive();
}

void MediaPickerView::readVisibleSoon()
{
    m_visible->start();
}

void MediaPickerView::readVisible()
{
    if (!m_grid->isVisibleTo(this)) {
        m_model->want(0, -1);
        return;
    }
    // The rows as the view wraps its tiles: a row is full short of its last pixel.
    const int side = std::max(1, m_model->side());
    const int columns = std::max(1, (m_grid->viewport()->width() - 1) / side);
    const int top = m_grid->verticalScrollBar()->value();
    const int first = (top / side - kRowsAhead) * columns;
    const int last = ((top + m_grid->viewport()->height()) / side + 1 + kRowsAhead) * columns - 1;
    m_model->want(first, last);
}

bool MediaPickerView::hasThumbnail(int index) const
{
    return index >= 0 && index < m_model->files.size() && !m_model->thumbnail(index).isNull();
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

void MediaPickerView::setTitleText(const QString &text)
{
    m_titleText = text;
    layoutViews();
}

void MediaPickerView::showFolder(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    m_folder = dir.absolutePath();
    m_model->setFiles({});
    m_grid->scrollToTop();
    m_folders->hide();
    Sheets::closed(m_folders);
    m_grid->show();
    m_empty->hide();
    // A folder of thousands is listed off the main thread.
    const quint64 serial = m_listing = ++m_nextListing;
    Dispatch::global<QStringList>([folder = m_folder, kind = m_kind] { return listFolder(folder, kind); },
                                  [this, serial](const QStringList &files) { listed(serial, files); }, this);
    const QString name = dir.dirName().isEmpty() ? m_folder : dir.dirName();
    m_title->setToolTip(PlainText::forToolTip(m_folder));
    m_back->hide();
    m_cancel->show();
    m_finish->setVisible(m_multiple);
    renderCount();
    setTitleText(QStringLiteral("%1 ▾").arg(oneLine(name)));
}

void MediaPickerView::listed(quint64 serial, const QStringList &files)
{
    if (serial != m_listing)
        return;
    m_listing = 0;
    m_model->setFiles(files);
    m_grid->scrollToTop();
    m_empty->setVisible(files.isEmpty() && m_grid->isVisibleTo(this));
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
        auto *item = new QListWidgetItem(oneLine(label), m_folders);
        item->setData(Qt::UserRole, absolute);
        item->setToolTip(PlainText::forToolTip(absolute));
        item->setSizeHint(QSize(width(), 44));
    };
    // The root has nothing above it.
    QDir current(m_folder);
    if (!current.isRoot() && current.cdUp())
        add(current.absolutePath(),
            QStringLiteral("上一级（%1）").arg(current.isRoot() ? QStringLiteral("/") : current.dirName()));
    for (const QFileInfo &sub : QDir(m_folder).entryInfoList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        add(sub.absoluteFilePath(), sub.fileName());
    const std::pair<QStandardPaths::StandardLocation, const char *> places[] = {
        {QStandardPaths::PicturesLocation, "图片"},
        {QStandardPaths::MoviesLocation, "视频"},
        {QStandardPaths::DownloadLocation, "下载"},
        {QStandardPaths::DesktopLocation, "桌面"},
        {QStandardPaths::HomeLocation, "个人文件夹"}};
    for (const auto &[place, label] : places)
        add(QStandardPaths::writableLocation(place), QString::fromUtf8(label));
    m_model->want(0, -1);
    m_grid->hide();
    m_empty->hide();
    m_folders->show();
    Sheets::opened(m_folders, [this] { showFolder(m_folder); });
    // It opens at its top, the folder above first.
    m_folders->scrollToTop();
    m_cancel->hide();
    m_back->show();
    m_finish->hide();
    setTitleText(QStringLiteral("选择文件夹"));
}

void MediaPickerView::tapFile(int index)
{
    if (index < 0 || index >= m_model->files.size())
        return;
    const QString file = m_model->files.at(index);
    if (!m_multiple) {
        answer({file});
        return;
    }
    QStringList &chosen = m_model->chosen;
    // The tile tapped shows its mark; an unmarked one moves those after it
    // up a place.
    const qsizetype was = chosen.indexOf(file);
    QList<int> changed{index};
    if (was >= 0) {
        for (qsizetype i = was + 1; i < chosen.size(); ++i)
            changed << int(m_model->files.indexOf(chosen.at(i)));
        chosen.removeAt(was);
    } else {
        chosen << file;
    }
    for (const int row : std::as_const(changed))
        emit m_model->dataChanged(m_model->index(row), m_model->index(row), {Qt::DecorationRole});
    renderCount();
}

void MediaPickerView::finish()
{
    answer(m_model->chosen);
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
    m_model->want(0, -1);
    if (!files.isEmpty())
        UserDefaults::setObject(QFileInfo(files.first()).absolutePath(), lastFolderKey(m_kind));
    m_listing = 0;
    Sheets::closed(m_folders);
    Sheets::closed(this);
    hide();
    deleteLater();
    done(files);
}

void MediaPickerView::renderCount()
{
    const QStringList &chosen = m_model->chosen;
    m_finish->setEnabled(!chosen.isEmpty());
    m_finish->setText(chosen.isEmpty() ? QStringLiteral("完成")
                                       : QStringLiteral("完成(%1)").arg(chosen.size()));
    layoutViews();
}

void MediaPickerView::layoutViews()
{
    const int w = width(), h = height();
    const int top = kStatusBarHeight;
    // Placed as a screen's bar places its items: at the sides, the title
    // centred between them.
    const auto buttonWidth = [](QPushButton *button) { return std::max(44, button->sizeHint().width()); };
    const int left = m_back->isVisibleTo(this) ? m_back->width() : buttonWidth(m_cancel);
    m_cancel->setGeometry(kSideMargin, top, buttonWidth(m_cancel), kBarHeight);
    m_back->move(kSideMargin, top);
    const int right = m_finish->isVisibleTo(this) ? buttonWidth(m_finish) : 0;
    m_finish->setGeometry(w - kSideMargin - std::max(right, 44), top, std::max(right, 44), kBarHeight);
    const int side = std::max(kSideMargin + left, kSideMargin + right) + 4;
    const int titleWidth = std::max(0, w - 2 * side);
    m_title->setGeometry(side, top, titleWidth, kBarHeight);
    m_title->setText(
        QFontMetrics(m_title->font()).elidedText(m_titleText, Qt::ElideMiddle, std::max(0, titleWidth - 8)));
    const int barBottom = kStatusBarHeight + kBarHeight;
    const QRect body(0, barBottom, w, std::max(0, h - barBottom));
    m_grid->setGeometry(body);
    m_folders->setGeometry(body);
    m_empty->setGeometry(body);
    const int tile = std::max(40, (w - 4) / kColumns);
    m_model->setPixelRatio(devicePixelRatioF());
    m_model->setSide(tile);
    m_grid->setGridSize(QSize(tile, tile));
    if (m_visible)
        m_visible->start();
}

void MediaPickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), skin("Page_BK_Color", QColor(240, 240, 240)));
    // The status bar's strip and the bar, as a screen's bar draws them.
    p.fillRect(QRect(0, 0, width(), kStatusBarHeight + kBarHeight), barColor());
}

void MediaPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

bool MediaPickerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    if (watched == m_grid->viewport() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        readVisibleSoon();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kerav
