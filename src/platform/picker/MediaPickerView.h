#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace kerav {

// The phone's picker on a desktop: over the whole window, a grid of the
// folder's pictures (or videos) as thumbnails, "取消" and, when several may
// be chosen, "完成"; the folder's name opens a list of other folders. A tap
// on a thumbnail picks it (or marks it when several may be chosen). It
// answers once, with the chosen files or nothing, and goes.
class MediaPickerView : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Pictures, Videos };
    using Done = std::function<void(const QStringList &files)>;

    static constexpr int kColumns = 4;
    static constexpr int kBarHeight = 44;

    // Covers `window` (a top-level widget) and shows the folder's files.
    static MediaPickerView *present(QWidget *window, Kind kind, const QString &folder, bool multiple,
                                    Done done);

    QString folder() const { return m_folder; }
    // The files the grid shows, in its order (by name).
    QStringList shownFiles() const;
    // Whether the folder list is up instead of the grid.
    bool isChoosingFolder() const;
    // Whether thumbnails of the folder shown are still being read.
    bool thumbnailsPending() const;
    // The folders the folder list offers from the current one.
    QStringList folderChoices() const;

    // What the buttons and taps do.
    void tapFile(int index);
    void showFolder(const QString &folder);
    void openFolderList();
    void finish();
    void cancel();

    static QStringList patterns(Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MediaPickerView(QWidget *window, Kind kind, bool multiple, Done done);
    void answer(const QStringList &files);
    void layoutViews();
    void loadSomeThumbnails();
    void renderCount();

    Kind m_kind;
    bool m_multiple;
    Done m_done;
    QString m_folder;
    QStringList m_files;
    QStringList m_chosen;
    int m_nextThumbnail = 0;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_title = nullptr;
    QPushButton *m_finish = nullptr;
    QListWidget *m_grid = nullptr;
    QListWidget *m_folders = nullptr;
    QLabel *m_empty = nullptr;
    QTimer *m_thumbnails = nullptr;
};

} // namespace kerav
