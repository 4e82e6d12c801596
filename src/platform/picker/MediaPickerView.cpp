/*
 * Covers a window with a picker: a bar, a grid of one folder's pictures or videos, and a folder
 * list that takes the grid's place. A folder is shown in two steps: showFolder() empties the grid
 * while listFolder() runs off the main thread, then listed() fills it if that listing is still the
 * latest. Scrolling, resizing and new files start m_visible, whose timeout asks the model for the
 * thumbnails near the view. A single pick, the done button and a cancel end in answer(), which
 * takes down the view and runs the caller's callback once.
 */
#include "platform/picker/MediaPickerView.h"

#include "platform/Dispatch.h"
#include "platform/UserDefaults.h"
#include "platform/picker/FolderFiles.h"
#include "platform/picker/PickerGrid.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Sheets.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kerav {

namespace {

QColor barColor()
{
    return PickerGrid::skin("Theme_Color", QColor(239, 111, 88));
}

QColor barTextColor()
{
    return PickerGrid::skin("Nav_Btn_Tint_Color", Qt::white);
}

// The grid's and the folder list's ground, also beside the grid (its tiles
// leave a pixel or two at the sides), and the text on the picker's pages.
QColor pageColor()
{
    return PickerGrid::skin("Function_BK_Color", Qt::white);
}

QColor pageTextColor()
{
    return PickerGrid::skin("Menu_Title_Color", QColor(51, 51, 51));
}

// The ground behind the empty label.
QColor groundColor()
{
    return PickerGrid::skin("Page_BK_Color", QColor(240, 240, 240));
}

constexpr int kSideMargin = 8;
// Rows above and below the view whose thumbnails are read ahead.
constexpr int kRowsAhead = 1;

// Makes a text button for the bar. Its colours are read from the skin when it is made; disabled,
// it keeps the same colour at 0.45 of its alpha. It takes no focus, which leaves the keys to the
// picker.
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
    // A file name may hold newlines and tabs. Each control character, line separator or paragraph
    // separator becomes one space, so a name with a newline between "a" and "b" reads "a b" and
    // its row stays one line high.
    for (const QChar c : text)
        line += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator
                    ? QChar(' ')
                    : c;
    return PlainText::forMenu(line);
}

// Shared by the pickers. The constructor hands it to the grid's model, so set it before a picker
// is presented.
MediaPickerView::VideoFrames &videoFrames()
{
    static MediaPickerView::VideoFrames frames;
    return frames;
}

// Pictures and videos remember their folders apart. The keys name stored settings: changing one
// loses the folder saved under it.
QString lastFolderKey(MediaPickerView::Kind kind)
{
    return kind == MediaPickerView::Kind::Videos ? QStringLiteral("MediaPickerLastVideoFolder")
                                                 : QStringLiteral("MediaPickerLastPictureFolder");
}

} // namespace

// listFolder() drops the first character of each pattern and compares the rest with the end of a
// name. An entry must therefore be one "*" and a plain ASCII suffix; a wildcard further on would
// be matched as a literal character.
QStringList MediaPickerView::patterns(Kind kind)
{
    if (kind == Kind::Videos)
        return {QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.m4v"),
                QStringLiteral("*.3gp"), QStringLiteral("*.mkv"), QStringLiteral("*.webm")};
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
            QStringLiteral("*.bmp"), QStringLiteral("*.gif"),  QStringLiteral("*.webp"),
            QStringLiteral("*.heic")};
}

// Runs on a worker thread (listSoon() sends it there), so it must touch no widget and no member of
// a view. A folder that cannot be opened gives an empty list, which the picker shows like a folder
// with nothing of its kind.
FolderFiles MediaPickerView::listFolder(const QString &folder, Kind kind)
{
    // The kinds' suffixes are ASCII: a name's last bytes tell, before it is decoded.
    std::vector<std::string> suffixes;
    for (const QString &pattern : patterns(kind))
        suffixes.push_back(pattern.mid(1).toLower().toStdString());
    const auto kept = [&suffixes](std::string_view name) {
        return std::any_of(suffixes.cbegin(), suffixes.cend(), [name](const std::string &suffix) {
            // For "A.JPG" and ".jpg" the last four bytes are compared with capitals made small,
            // and match. The size test comes first so that the subtraction cannot start before the
            // name; being strict, it also wants something in front of the suffix.
            return name.size() > suffix.size() &&
                   std::equal(
                       suffix.cbegin(), suffix.cend(), name.cend() - qsizetype(suffix.size()),
                       [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b); });
        });
    };
    const QString base = QDir(folder).absolutePath();
    FolderFiles files(base);
    // The entries' names and types as the folder gives them, with no file
    // information made for each: only a link (or an entry of no given type)
    // asks for more. Hidden files stay out.
    DIR *dir = opendir(QFile::encodeName(base).constData());
    if (!dir)
        return files;
    while (const dirent *entry = readdir(dir)) {
        const unsigned char type = entry->d_type;
        // Points into the entry, which the next readdir() may overwrite; append() copies the name
        // before that.
        const std::string_view name(entry->d_name);
        if (name.front() == '.' || (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN) || !kept(name))
            continue;
        // A link counts when it leads to a regular file: not to a device.
        struct stat info = {};
        // The flags of 0 make fstatat() follow a link, so its target is what is tested; a broken
        // link fails here and is skipped.
        if (type != DT_REG && (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)))
            continue;
        // A name that append() turns down is left out, and the listing goes on.
        files.append(name);
    }
    closedir(dir);
    files.sortByName();
    return files;
}

QString MediaPickerView::lastFolder(Kind kind)
{
    const QString folder = UserDefaults::stringForKey(lastFolderKey(kind));
    // A folder that has been deleted or unmounted since counts as none, and the caller falls back
    // to its own choice.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void MediaPickerView::setVideoFrames(VideoFrames frames)
{
    videoFrames() = std::move(frames);
}

// The remembered folder of this kind goes before the one passed in, which is used when none is
// stored or the stored one no longer exists. The view deletes itself after answering, so don't
// hold the returned pointer past done.
MediaPickerView *MediaPickerView::present(QWidget *window, Kind kind, const QString &folder, bool multiple,
                                          Done done)
{
    const QString last = lastFolder(kind);
    auto *view = new MediaPickerView(window, kind, multiple, std::move(done), last.isEmpty() ? folder : last);
    view->show();
    view->raise();
    view->setFocus();
    return view;
}

// The order matters. The listing's answer ends in listed(), which uses the model and the grid, so
// it relies on Dispatch bringing that answer after they are made. showListing() comes last because
// it updates and lays out the views made above it.
MediaPickerView::MediaPickerView(QWidget *window, Kind kind, bool multiple, Done done, const QString &folder)
    : QWidget(window), m_kind(kind), m_multiple(multiple), m_done(std::move(done))
{
    // The folder is listed while the views are made.
    const QDir dir = listSoon(folder);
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
    // Going back shows the same folder anew: it is listed again, so files added meanwhile turn up.
    connect(m_back, &QAbstractButton::clicked, this, [this] { showFolder(m_folder); });
    connect(m_title, &QPushButton::clicked, this, &MediaPickerView::openFolderList);
    connect(m_finish, &QPushButton::clicked, this, &MediaPickerView::finish);

    m_model = new PickerGridModel(kind, videoFrames(), this);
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
    // The view's own selection is off; the model keeps what is chosen, and tapFile() toggles it.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // Grounds by palette: a style sheet would be parsed and polished at every open.
    QPalette ground = m_grid->palette();
    ground.setColor(QPalette::Base, pageColor());
    m_grid->setPalette(ground);
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) { tapFile(index.row()); });
    // The thumbnails of the tiles that come into view, once the view has
    // settled on this turn.
    m_visible = new QTimer(this);
    m_visible->setSingleShot(true);
    // Starting a running timer only restarts it, so a burst of scroll, range and reset signals
    // ends in one readVisible() when the event loop comes round.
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
    QFont rows = m_folders->font();
    rows.setPixelSize(16);
    m_folders->setFont(rows);
    m_folders->hide();
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showFolder(item->data(Qt::UserRole).toString()); });
    m_empty = new QLabel(this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::PlainText);
    QPalette empty = m_empty->palette();
    empty.setColor(QPalette::WindowText, pageTextColor());
    empty.setColor(QPalette::Window, groundColor());
    m_empty->setPalette(empty);
    m_empty->setAutoFillBackground(true);
    m_empty->setText(kind == Kind::Videos ? QStringLiteral("这个文件夹里没有视频")
                                          : QStringLiteral("这个文件夹里没有图片"));

    // Escape closes the picker (its folder list first) before the window
    // goes back a screen.
    Sheets::opened(this, [this] { cancel(); });
    // No layout sizes the picker, so eventFilter() follows the window's size for it.
    window->installEventFilter(this);
    setGeometry(window->rect());
    layoutViews();
    showListing(dir);
}

QStringList MediaPickerView::shownFiles() const
{
    return m_model->files.paths();
}

// Covers three stages: the folder being listed, thumbnails being read, and the timer that has yet
// to ask for them. Without the timer, the gap between a layout and its read would look finished.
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
    // Nothing is wanted while the folder list stands in for the grid; the range 0 to -1 is empty.
    // isVisibleTo() also answers for a picker that is not on screen yet, where isVisible() would
    // be false.
    if (!m_grid->isVisibleTo(this)) {
        m_model->want(0, -1);
        return;
    }
    // The rows as the view wraps its tiles: a row is full short of its last pixel.
    const int side = std::max(1, m_model->side());
    const int columns = std::max(1, (m_grid->viewport()->width() - 1) / side);
    const int top = m_grid->verticalScrollBar()->value();
    // Tiles of 90 in a viewport 361 wide and 500 high, scrolled to 200: (361 - 1) / 90 gives 4
    // columns, and rows 2 to 7 are in view. With a row ahead on either side, rows 1 to 8 are
    // wanted: first is 4 and last is 35. The ends are not clipped here: at the top first is -4,
    // and last may lie past the last file.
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
    // Kept whole, because layoutViews() puts a shortened copy on the button; a wider window can
    // then show more of it.
    m_titleText = text;
    layoutViews();
}

void MediaPickerView::showFolder(const QString &folder)
{
    showListing(listSoon(folder));
}

// Starts a listing and makes it the one that counts. The worker gets copies of the folder and the
// kind. The argument may be m_folder itself (the back button passes it), so dir is made before
// m_folder is assigned.
QDir MediaPickerView::listSoon(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    m_folder = dir.absolutePath();
    // A folder of thousands is listed off the main thread.
    const quint64 serial = m_listing = ++m_nextListing;
    Dispatch::global<FolderFiles>([folder = m_folder, kind = m_kind] { return listFolder(folder, kind); },
                                  [this, serial](const FolderFiles &files) { listed(serial, files); }, this);
    return dir;
}

// Shows the folder's page before its files are known. The old files leave the model first, so no
// tap can pick from the folder just left. The empty label stays hidden until listed() knows
// whether there is anything. The count and the title come after the buttons are shown or hidden,
// since the layout they cause depends on that.
void MediaPickerView::showListing(const QDir &dir)
{
    m_model->setFiles({});
    m_grid->scrollToTop();
    m_folders->hide();
    Sheets::closed(m_folders);
    m_grid->show();
    m_empty->hide();
    // The root's dirName() is empty, so its path stands in as the name.
    const QString name = dir.dirName().isEmpty() ? m_folder : dir.dirName();
    m_title->setToolTip(PlainText::forToolTip(m_folder));
    m_back->hide();
    m_cancel->show();
    m_finish->setVisible(m_multiple);
    renderCount();
    setTitleText(QStringLiteral("%1 ▾").arg(oneLine(name)));
}

void MediaPickerView::listed(quint64 serial, const FolderFiles &files)
{
    if (serial != m_listing)
        return;
    m_listing = 0;
    m_model->setFiles(files);
    m_grid->scrollToTop();
    // The user may have opened the folder list meanwhile; the label would then lie over it, so it
    // shows only along with the grid.
    m_empty->setVisible(files.isEmpty() && m_grid->isVisibleTo(this));
    // The first screen's thumbnails are asked now, not after the grid has
    // laid its tiles out: their rows follow from the view's size alone.
    readVisible();
}

// Fills the list anew at each opening: the folder above, the subfolders by name, then the usual
// places. Only then does it take the grid's place.
void MediaPickerView::openFolderList()
{
    // Its rows' lines need a style sheet, set when the list first opens.
    if (m_folders->styleSheet().isEmpty())
        m_folders->setStyleSheet(
            QStringLiteral("QListWidget { background: %1; color: %2; }"
                           "QListWidget::item { border-bottom: 1px solid %3; padding-left: 15px; }")
                .arg(pageColor().name(), pageTextColor().name(), PickerGrid::tileColor().name()));
    m_folders->clear();
    QStringList seen;
    // The first row for a path wins: in the home folder, the pictures folder is already there as a
    // subfolder, and its shortcut is left out. An empty path, which writableLocation() may answer,
    // is refused because QDir would take it for the working directory.
    const auto add = [this, &seen](const QString &path, const QString &label) {
        const QString absolute = QDir(path).absolutePath();
        if (path.isEmpty() || seen.contains(absolute) || !QFileInfo(absolute).isDir())
            return;
        seen << absolute;
        auto *item = new QListWidgetItem(oneLine(label), m_folders);
        // showFolder() gets the path from here; the label is altered for display and could not be
        // turned back into one.
        item->setData(Qt::UserRole, absolute);
        item->setToolTip(PlainText::forToolTip(absolute));
        item->setSizeHint(QSize(width(), 44));
    };
    // The root has nothing above it.
    QDir current(m_folder);
    // cdUp() moves current to the parent, so the label is the parent's: from /home/a it names
    // "home", and from /home it names the root, written as "/" because its dirName() is empty.
    if (!current.isRoot() && current.cdUp())
        add(current.absolutePath(),
            QStringLiteral("上一级（%1）").arg(current.isRoot() ? QStringLiteral("/") : current.dirName()));
    // Hidden folders stay out, as QDir::Hidden is not asked for, and so do those that cannot be
    // read.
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

// A single pick is answered at the first tap. With several, the tap toggles the file, and just the
// rows the model names as changed are told to repaint.
void MediaPickerView::tapFile(int index)
{
    if (index < 0 || index >= m_model->files.size())
        return;
    const QString file = m_model->files.at(index);
    if (!m_multiple) {
        answer({file});
        return;
    }
    const QList<int> changed = m_model->toggleChosen(index);
    for (const int row : std::as_const(changed))
        emit m_model->dataChanged(m_model->index(row), m_model->index(row), {Qt::DecorationRole});
    renderCount();
}

void MediaPickerView::finish()
{
    answer(m_model->chosen());
}

void MediaPickerView::cancel()
{
    answer({});
}

void MediaPickerView::answer(const QStringList &files)
{
    if (!m_done)
        return;
    // Taken and emptied before anything else, so that a second call, such as a cancel after a tap,
    // returns above and the caller hears one answer. It is cleared by hand because a moved-from
    // std::function is not sure to be empty.
    const Done done = std::move(m_done);
    m_done = nullptr;
    m_model->want(0, -1);
    // A cancel leaves the remembered folder as it was.
    if (!files.isEmpty())
        UserDefaults::setObject(QFileInfo(files.first()).absolutePath(), lastFolderKey(m_kind));
    // Disowns a listing still under way: its number no longer matches, so listed() drops it.
    m_listing = 0;
    Sheets::closed(m_folders);
    Sheets::closed(this);
    hide();
    // Deleted later, because this may be running inside a click of one of the view's own buttons.
    // It also keeps the model, whose list files may refer to, alive while done() reads it.
    deleteLater();
    done(files);
}

// Disables the done button when nothing is chosen, since finish() would then pass on an empty
// list, which means a cancel. The button's width changes with the count, so the bar is laid out
// again.
void MediaPickerView::renderCount()
{
    const QStringList &chosen = m_model->chosen();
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
    // isVisibleTo() is asked because the constructor lays out before the picker is shown, when
    // isVisible() is false for every child.
    const int left = m_back->isVisibleTo(this) ? m_back->width() : buttonWidth(m_cancel);
    m_cancel->setGeometry(kSideMargin, top, buttonWidth(m_cancel), kBarHeight);
    m_back->move(kSideMargin, top);
    const int right = m_finish->isVisibleTo(this) ? buttonWidth(m_finish) : 0;
    m_finish->setGeometry(w - kSideMargin - std::max(right, 44), top, std::max(right, 44), kBarHeight);
    // The wider side sets both, which keeps the title in the middle. With cancel 44 wide and done
    // 60, side is 8 + 60 + 4 = 72, and a width of 375 leaves the title 231.
    const int side = std::max(kSideMargin + left, kSideMargin + right) + 4;
    const int titleWidth = std::max(0, w - 2 * side);
    m_title->setGeometry(side, top, titleWidth, kBarHeight);
    // Shortened in the middle, so a long folder name keeps its start and the arrow at its end.
    m_title->setText(
        QFontMetrics(m_title->font()).elidedText(m_titleText, Qt::ElideMiddle, std::max(0, titleWidth - 8)));
    const int barBottom = kStatusBarHeight + kBarHeight;
    const QRect body(0, barBottom, w, std::max(0, h - barBottom));
    m_folders->setGeometry(body);
    m_empty->setGeometry(body);
    // Were kColumns 4, a width of 364 would give tiles of 360 / 4 = 90, a margin of 2 and a grid
    // 361 wide; the 4 held back makes room for that extra pixel. At 130 wide the floor of 40
    // applies: three columns fit, 120 in all, with 5 at each side.
    const int tile = std::max(40, (w - 4) / kColumns);
    // The tiles centred, the same margin on either side; the view wraps a
    // row short of its last pixel, so it is one wider than its tiles.
    const int tiles = tile * std::max(1, std::min(kColumns, w / tile));
    const int margin = (w - tiles) / 2;
    m_grid->setGeometry(QRect(margin, barBottom, std::min(tiles + 1, w - margin), body.height()));
    m_model->setPixelRatio(ImageLoader::shownRatio(this));
    m_model->setSide(tile);
    m_grid->setGridSize(QSize(tile, tile));
    // A new width or tile size brings other tiles into view without any scrolling, so the
    // thumbnails are asked for again.
    if (m_visible)
        m_visible->start();
}

void MediaPickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painted here because the bar's buttons have a clear background and let this show through.
    p.fillRect(rect(), pageColor());
    // The status bar's strip and the bar, as a screen's bar draws them.
    p.fillRect(QRect(0, 0, width(), kStatusBarHeight + kBarHeight), barColor());
}

void MediaPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// It only watches: returning false lets the window and the viewport handle the event as usual. The
// new geometry leads to resizeEvent(), and so to a fresh layout.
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
