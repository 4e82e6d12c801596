#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <QTextEdit>

class QTextCursor;
class QTextFormat;

namespace kerav {

class Button;
class ImagePageControl;
class ImageView;
class ScrollView;

// What the attachment area's buttons ask of the host; every operation is
// optional and does nothing unless overridden.
class ToolViewDelegate
{
public:
    virtual ~ToolViewDelegate() = default;
    virtual void cameraButton(Button *sender) {}
    virtual void photoButton(Button *sender) {}
    virtual void videoButton(Button *sender) {}
};

// The panel an input screen shows in place of the system keyboard: a paged
// grid of emoji faces with a delete key on every page, writing into the
// host's text view, and an attachment area with camera and photo buttons and
// a strip of picture thumbnails that the host fills. The host shows one of
// the two by their hidden flags.
class ToolView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDeleteTag = 10000;
    static constexpr int kFacesPerPage = 20;
    // The name a face's picture is added to a document under, before its
    // name in the face table.
    static inline const QString kFacePrefix = QStringLiteral("kerav-face:");

    explicit ToolView(const QRect &frame, QWidget *parent = nullptr);

    void setTextView(QTextEdit *textView);
    QTextEdit *textView() const { return m_textView; }
    void setToolViewDelegate(ToolViewDelegate *delegate) { m_delegate = delegate; }

    ScrollView *scrollViewFacial() const { return m_scrollViewFacial; }
    ImagePageControl *pageControlFace() const { return m_pageControlFace; }
    QWidget *viewAttach() const { return m_viewAttach; }
    QWidget *topView() const { return m_topView; }
    ImageView *lineImgView() const { return m_lineImgView; }
    ScrollView *thumbnailStrip() const { return m_contentView; }
    // Index of the last face page.
    qint64 nPage() const { return m_nPage; }

    // Shows or hides the face grid with its page dots.
    void setFacesShown(bool shown);

    // The action of every face button and delete key.
    void selectFace(Button *sender);
    // Puts the face (its code and the name of its picture in the face table)
    // at the cursor, as its button does.
    static void insertFace(QTextCursor &cursor, const QString &code, const QString &image);
    // The face table's name of the picture of a face put in by insertFace;
    // empty for any other character.
    static QString faceImageName(const QTextFormat &format);

    // Adds a thumbnail at position n (tag n) whose tap calls the action.
    void addImageToContent(const QPixmap &image, unsigned index, std::function<void(Button *)> action);
    // Removes thumbnail n and closes the gap, renumbering the rest.
    void deleteSubView(unsigned index);
    void deleteAllSubView();
    QList<Button *> thumbnails() const;
    QSizeF thumbStripSize() const;

    void cameraButton(Button *sender);
    void photoButton(Button *sender);
    void videoButton(Button *sender);

    // After a swipe of the face grid: lights the dot of the page shown.
    void scrollViewDidEndDecelerating();

private:
    void buildFaceGrid();
    Button *addFaceButton(int tag, const QRectF &frame, const QPixmap &image, const QMargins &insets);
    void addDeleteKey(int page);
    void placeThumbnail(Button *button, int position);

    QPointer<QTextEdit> m_textView;
    ToolViewDelegate *m_delegate = nullptr;
    ScrollView *m_scrollViewFacial = nullptr;
    ImagePageControl *m_pageControlFace = nullptr;
    QWidget *m_viewAttach = nullptr;
    QWidget *m_topView = nullptr;
    ImageView *m_lineImgView = nullptr;
    ScrollView *m_contentView = nullptr;
    qint64 m_nPage = 0;
    double m_gridLeft = 0;
};

} // namespace kerav
