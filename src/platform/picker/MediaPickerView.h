#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDir;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QTimer;

namespace kerav {

class Button;
class FolderFiles;
class PickerGridModel;

// The phone's picker on a desktop: over the whole window, a bar like every
// screen's (under the status bar, in the skin's bar colours) with "取消" and,
// when several may be chosen, "完成", over a grid of the folder's pictures
// (or videos) as thumbnails; the folder's name opens a list of other
// folders. A tap on a thumbnail picks it (or marks it when several may be
// chosen). It answers once, with the chosen files or nothing, and goes; the
// next picker of its kind opens where files were last picked.
//
// The folder is listed by name alone (a link counts when it leads to a
// regular file), off the main thread; thumbnails are decoded scaled, off
// the main thread, for the tiles in view only. A video's tile shows the
// first frame of its clip with the play mark, its name on a plain tile
// while the frame is read or when none can be.
class MediaPickerView : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Pictures, Videos };
    using Done = std::function<void(const QStringList &files)>;
    // A clip's first frame, upright, fitted into the size; null when the
    // file has no readable video. Called on a decoder's thread.
    using VideoFrames = std::function<QImage(const QString &file, const QSize &fitInto)>;

    static constexpr int kColumns = 4;
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kBarHeight = 44;

    // Covers `window` (a top-level widget) and shows the folder where files
    // of the kind were last picked, else `folder`.
    static MediaPickerView *present(QWidget *window, Kind kind, const QString &folder, bool multiple,
                                    Done done);
    // Where files of the kind were last picked, when that folder is still there.
    static QString lastFolder(Kind kind);

    QString folder() const { return m_folder; }
    // The files the grid shows, in its order (by name): none while the
    // folder is being listed.
    QStringList shownFiles() const;
    // Whether the folder shown is still being listed.
    bool isListing() const { return m_listing != 0; }
    // Whether the folder's files or the thumbnails of the tiles in view are
    // still being read.
    bool thumbnailsPending() const;
    // Whether the tile's thumbnail has been read.
    bool hasThumbnail(int index) const;
    // Whether the folder list is up instead of the grid.
    bool isChoosingFolder() const;
    // The folders the folder list offers from the current one.
    QStringList folderChoices() const;

    // What the buttons and taps do.
    void tapFile(int index);
    void showFolder(const QString &folder);
    void openFolderList();
    void finish();
    void cancel();

    // Where video tiles get their frames (the video frame reader installs
    // itself); without one they keep their plain tiles.
    static void setVideoFrames(VideoFrames frames);

    static QStringList patterns(Kind kind);
    // The folder's files of the kind, by name: regular files, or links to one.
    static FolderFiles listFolder(const QString &folder, Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MediaPickerView(QWidget *window, Kind kind, bool multiple, Done done, const QString &folder);
    void answer(const QStringList &files);
    void layoutViews();
    void renderCount();
    void setTitleText(const QString &text);
    // Starts listing the folder (the home folder when none is given) and
    // returns it.
    QDir listSoon(const QString &folder);
    // The grid, empty while the folder is listed, under the folder's name.
    void showListing(const QDir &dir);
    void listed(quint64 serial, const FolderFiles &files);
    // Asks for the thumbnails of the tiles in view once this turn is over.
    void readVisibleSoon();
    void readVisible();

    Kind m_kind;
    bool m_multiple;
    Done m_done;
    QString m_folder;
    QString m_titleText;
    QPushButton *m_cancel = nullptr;
    Button *m_back = nullptr;
    QPushButton *m_title = nullptr;
    QPushButton *m_finish = nullptr;
    QListView *m_grid = nullptr;
    PickerGridModel *m_model = nullptr;
    QListWidget *m_folders = nullptr;
    QLabel *m_empty = nullptr;
    QTimer *m_visible = nullptr;
    // The listing under way (0: none), so that only the last one asked shows.
    quint64 m_listing = 0;
    quint64 m_nextListing = 0;
};

} // namespace kerav
