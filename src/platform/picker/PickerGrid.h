#pragma once

#include "platform/picker/FolderFiles.h"
#include "platform/picker/MediaPickerView.h"
#include "platform/ui/ImageDecode.h"

#include <QAbstractListModel>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>

// The media picker's grid, for MediaPickerView alone: the model of its
// tiles, the view and the tile delegate.

namespace kerav {

// The grid's files and marks, and the thumbnails of the tiles in view: each
// read off the main thread once its tile comes into view, dropped when it
// leaves before its turn.
class PickerGridModel : public QAbstractListModel
{
public:
    // Video tiles read their frames through `frames`, as it stands when a
    // tile is asked for.
    PickerGridModel(MediaPickerView::Kind kind, const MediaPickerView::VideoFrames &frames, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setFiles(const FolderFiles &list);
    void setSide(int side);
    int side() const { return m_side; }
    void setPixelRatio(double ratio) { m_pixelRatio = ratio; }

    // The tile's thumbnail, null while it is being read (or could not be).
    QPixmap thumbnail(int row) const;
    bool settled(int row) const;
    // The row's place in the order chosen, from 1; 0 when not chosen.
    int place(int row) const { return int(m_chosenRows.indexOf(row)) + 1; }
    // Marks the row's file or takes its mark away; answers the rows whose
    // mark changed (an unmarked one moves those after it up a place),
    // looking at the choices only.
    QList<int> toggleChosen(int row);

    // Reads the thumbnails of rows first..last and drops the requests of
    // any other row. The thumbnails read are shown together, at most once a
    // frame while more are being read, and at once when the last is in.
    void want(int first, int last);
    bool reading() const { return !m_requests.isEmpty(); }
    MediaPickerView::Kind kind() const { return m_kind; }

    // The files chosen, in the order chosen.
    const QStringList &chosen() const { return m_chosen; }

    FolderFiles files;

private:
    // A thumbnail asked: dropped, its decode is withdrawn if it has not
    // started, and its answer ignored if it has.
    struct Request
    {
        int row = 0;
        quint64 serial = 0;
        ImageDecode::Ticket ticket;
    };
    void dropRequests();
    // Tells the view of the thumbnails read since it was last told.
    void showArrived();

    QStringList m_chosen;
    QList<int> m_chosenRows; // their rows
    MediaPickerView::Kind m_kind;
    const MediaPickerView::VideoFrames &m_frames;
    int m_side = 40;
    double m_pixelRatio = 1.0;
    QCache<QString, QPixmap> m_thumbnails;
    QSet<QString> m_failed;
    QHash<QString, Request> m_requests;
    quint64 m_serial = 0;
    // The rows whose thumbnails are in (or failed) but not shown yet.
    int m_arrivedFirst = -1;
    int m_arrivedLast = -1;
    QTimer m_arrived;
};

// The grid: its tiles all take the grid's size, so a change of a tile's data
// never moves a tile. It repaints the tile without laying every tile out
// again, as a list view does on each change.
class PickerGrid : public QListView
{
public:
    using QListView::QListView;

    // A colour of the skin (the day skin's when none is set).
    static QColor skin(const char *key, const QColor &day);
    // A tile's colour while its picture is read.
    static QColor tileColor();

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override;
};

// Draws a tile: its thumbnail (a plain tile while it is read) and, when
// several may be chosen, its mark: the place in the order chosen, or an
// empty ring.
class TileDelegate : public QStyledItemDelegate
{
public:
    TileDelegate(const PickerGridModel *model, bool multiple, QObject *parent);

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override;

private:
    static constexpr int kRingMargin = 1;
    // The ring of a tile not chosen, drawn once for the screen's pixels and
    // copied onto each tile.
    const QPixmap &emptyRing(double ratio) const;

    const PickerGridModel *m_model;
    bool m_multiple;
    mutable QPixmap m_emptyRing;
};

} // namespace kerav
