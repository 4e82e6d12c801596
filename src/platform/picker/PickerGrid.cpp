#include "platform/picker/PickerGrid.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/PlainText.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace kerav {

namespace {

// The gap each side of a tile leaves, between its cell's edge and its picture.
constexpr int kTileGap = 1;
// Thumbnails kept in memory, tiles of the grid.
constexpr int kThumbnailsKept = 600;
// The longest a thumbnail read waits to be shown while others are read: a
// frame, so that tiles arriving together are painted once.
constexpr int kShowEveryMs = 16;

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
    p.fillRect(tile, PickerGrid::skin("Picker_Video_Tile_Color", QColor(40, 44, 52)));
    paintPlayMark(p, tile);
    p.save();
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(PickerGrid::skin("Picker_Video_Name_Color", QColor(235, 236, 240)));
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
    return middleSquare(ImageDecode::decodeOwnFile(path, QSize(side, side)), side);
}

QPixmap *thumbnailOf(const QImage &image, double ratio)
{
    auto *pixmap = new QPixmap(QPixmap::fromImage(image));
    pixmap->setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

PickerGridModel::PickerGridModel(MediaPickerView::Kind kind, const MediaPickerView::VideoFrames &frames,
                                 QObject *parent)
    : QAbstractListModel(parent), m_kind(kind), m_frames(frames), m_thumbnails(kThumbnailsKept)
{
    m_arrived.setSingleShot(true);
    m_arrived.setInterval(kShowEveryMs);
    connect(&m_arrived, &QTimer::timeout, this, &PickerGridModel::showArrived);
}

int PickerGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(files.size());
}

QVariant PickerGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= files.size())
        return {};
    if (role == Qt::ToolTipRole)
        return PlainText::forToolTip(files.name(index.row()).toString());
    if (role == Qt::SizeHintRole)
        return QSize(m_side, m_side);
    // The tile's picture, for whoever looks at the view's items.
    if (role == Qt::DecorationRole) {
        const QPixmap held = thumbnail(index.row());
        return held.isNull() ? QVariant() : QVariant(QIcon(held));
    }
    return {};
}

void PickerGridModel::setFiles(const FolderFiles &list)
{
    beginResetModel();
    dropRequests();
    files = list;
    m_chosen.clear();
    m_chosenRows.clear();
    m_failed.clear();
    endResetModel();
}

QList<int> PickerGridModel::toggleChosen(int row)
{
    const qsizetype was = m_chosenRows.indexOf(row);
    if (was < 0) {
        m_chosenRows << row;
        m_chosen << files.at(row);
        return {row};
    }
    QList<int> changed = m_chosenRows.mid(was);
    m_chosenRows.removeAt(was);
    m_chosen.removeAt(was);
    return changed;
}

void PickerGridModel::setSide(int side)
{
    if (side == m_side)
        return;
    m_side = side;
    dropRequests();
    m_thumbnails.clear();
    m_failed.clear();
}

QPixmap PickerGridModel::thumbnail(int row) const
{
    const QPixmap *held = row >= 0 && row < files.size() ? m_thumbnails.object(files.at(row)) : nullptr;
    return held ? *held : QPixmap();
}

bool PickerGridModel::settled(int row) const
{
    const QString file = files.at(row);
    return m_thumbnails.contains(file) || m_failed.contains(file);
}

void PickerGridModel::want(int first, int last)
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
        if (video && !m_frames) {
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
            work = [frames = m_frames, file, side] { return videoTile(frames, file, side); };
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
                m_arrivedFirst = m_arrivedFirst < 0 ? row : std::min(m_arrivedFirst, row);
                m_arrivedLast = std::max(m_arrivedLast, row);
                if (m_requests.isEmpty())
                    showArrived();
                else if (!m_arrived.isActive())
                    m_arrived.start();
            });
        m_requests.insert(file, Request{row, serial, ticket});
    }
    if (m_requests.isEmpty())
        showArrived();
}

void PickerGridModel::dropRequests()
{
    for (const Request &r : std::as_const(m_requests))
        ImageDecode::withdraw(r.ticket);
    m_requests.clear();
    // Every tile is shown again after a reset or a change of size.
    m_arrived.stop();
    m_arrivedFirst = m_arrivedLast = -1;
}

void PickerGridModel::showArrived()
{
    m_arrived.stop();
    const int first = m_arrivedFirst, last = m_arrivedLast;
    m_arrivedFirst = m_arrivedLast = -1;
    if (first >= 0)
        emit dataChanged(index(first), index(last), {Qt::DecorationRole});
}

QColor PickerGrid::skin(const char *key, const QColor &day)
{
    return AlertView::skinColor(QString::fromLatin1(key), day);
}

QColor PickerGrid::tileColor()
{
    return skin("Wire_Frame_Color", QColor(221, 221, 221));
}

void PickerGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

TileDelegate::TileDelegate(const PickerGridModel *model, bool multiple, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_multiple(multiple)
{}

void TileDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect tile = option.rect.adjusted(kTileGap, kTileGap, -kTileGap, -kTileGap);
    const QPixmap thumbnail = m_model->thumbnail(index.row());
    const bool video = m_model->kind() == MediaPickerView::Kind::Videos;
    if (!thumbnail.isNull())
        p->drawPixmap(tile, thumbnail);
    else if (video)
        paintPlainVideoTile(*p, tile, m_model->files.at(index.row()));
    else
        p->fillRect(tile, PickerGrid::tileColor());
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
    p->fillRect(tile, PickerGrid::skin("Picker_Chosen_Dim_Color", QColor(0, 0, 0, 70)));
    p->setPen(Qt::NoPen);
    p->setBrush(PickerGrid::skin("Picker_Order_Color", QColor(185, 64, 44)));
    p->drawEllipse(ring);
    QFont font = p->font();
    font.setPixelSize(12);
    font.setBold(true);
    p->setFont(font);
    p->setPen(FixedColors::kOnFill);
    p->drawText(ring, Qt::AlignCenter, QString::number(place));
    p->restore();
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(m_model->side(), m_model->side());
}

const QPixmap &TileDelegate::emptyRing(double ratio) const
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

} // namespace kerav
