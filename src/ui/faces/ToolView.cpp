/*
 * Builds the face grid and the attachment area once, in the constructor, and then reacts to taps.
 * Each face button carries its index in the face table as its tag, and selectFace() turns that tag
 * back into a code and picture and writes them at the end of the host's text view. Faces go in as
 * image objects that InlinePictureHandler draws, which is why setTextView() installs it.
 * Thumbnails use their tags as positions, and deleteSubView() renumbers them. Camera and photo
 * taps pass to the delegate.
 */
#include "ui/faces/ToolView.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "core/text/SYTextAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/faces/FaceTable.h"
#include "ui/faces/InlinePictureHandler.h"
#include "ui/views/ImagePageControl.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <cmath>

namespace kerav {

namespace {

constexpr double kPanelHeight = 169;
constexpr double kCellWidth = 46;
constexpr double kCellHeight = 42;
constexpr double kGridTop = 16;
// Seven columns by three rows give 21 cells a page: 20 faces and the delete key.
constexpr int kColumns = 7;
constexpr double kThumbStep = 90;
constexpr double kThumbLeft = 26;
constexpr double kThumbSide = 64;

double screenWidth()
{
    return kScreenWidth > 0 ? kScreenWidth : 320;
}

} // namespace

ToolView::ToolView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    const double W = screenWidth();

    auto *background = new ImageView(SkinManage::imageNamed(QStringLiteral("tool_bg")), this);
    Views::setFrame(background, QRectF(0, 0, W, kPanelHeight));

    m_scrollViewFacial = new ScrollView(this);
    Views::setFrame(m_scrollViewFacial, QRectF(0, 0, W, kPanelHeight));
    m_scrollViewFacial->setPagingEnabled(true);
    m_scrollViewFacial->hide();
    connect(m_scrollViewFacial, &ScrollView::didEndDecelerating, this,
            &ToolView::scrollViewDidEndDecelerating);

    m_pageControlFace = new ImagePageControl(this);
    Views::setFrame(m_pageControlFace, QRectF(0, 145, W, 6));
    m_pageControlFace->setDotImages(SkinManage::imageNamed(QStringLiteral("white_gray")),
                                    SkinManage::imageNamed(QStringLiteral("page_gray")));
    m_pageControlFace->hide();

    // Needs the scroll view and the page control made above, as it fills the one and sets the page
    // count of the other.
    buildFaceGrid();

    m_viewAttach = new QWidget(this);
    Views::setFrame(m_viewAttach, QRectF(0, 0, W, kPanelHeight));
    m_lineImgView = new ImageView(SkinManage::imageNamed(QStringLiteral("tool_line")), m_viewAttach);
    Views::setFrame(m_lineImgView, QRectF(0, 50, W, 1));
    m_topView = new QWidget(m_viewAttach);
    Views::setFrame(m_topView, QRectF(0, 0, W, 50));

    auto *camera = new Button(Button::Custom, m_topView);
    camera->setImage(SkinManage::imageNamed(QStringLiteral("camera")));
    Views::setFrame(camera, QRectF(31, 13, 27, 22));
    connect(camera, &QAbstractButton::clicked, this, [this, camera] { cameraButton(camera); });
    auto *photo = new Button(Button::Custom, m_topView);
    photo->setImage(SkinManage::imageNamed(QStringLiteral("photo")));
    Views::setFrame(photo, QRectF(89, 13, 27, 22));
    connect(photo, &QAbstractButton::clicked, this, [this, photo] { photoButton(photo); });
    camera->setObjectName(QStringLiteral("camera"));
    photo->setObjectName(QStringLiteral("photo"));

    m_contentView = new ScrollView(m_viewAttach);
    Views::setFrame(m_contentView, QRectF(0, 51, W, 238));
    Views::setBackgroundColor(m_contentView, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
}

Button *ToolView::addFaceButton(int tag, const QRectF &frame, const QPixmap &image, const QMargins &insets)
{
    auto *button = new Button(Button::Custom, m_scrollViewFacial->contentView());
    Views::setTag(button, tag);
    Views::setFrame(button, frame);
    button->setImage(image);
    button->setImageEdgeInsets(insets);
    // The tag is read when the tap comes, against the table as it is then, so the table should
    // keep the order the grid was built from.
    connect(button, &QAbstractButton::clicked, this, [this, button] { selectFace(button); });
    return button;
}

void ToolView::addDeleteKey(int page)
{
    const double W = screenWidth();
    // This is the last of the 21 cells: 276 is 6 columns of 46, and 100 is 2 rows of 42 below the
    // top of 16.
    addFaceButton(kDeleteTag, QRectF(m_gridLeft + 276 + page * W, 100, kCellWidth, kCellHeight),
                  SkinManage::imageNamed(QStringLiteral("aio_face_delete")), QMargins(8, 6, 8, 6));
}

void ToolView::buildFaceGrid()
{
    const double W = screenWidth();
    // Centres seven columns of 46, 322 points in all: a 320 point screen gives -1, so the grid
    // overhangs by one point on each side.
    m_gridLeft = (W - 320) / 2 - 1;
    const QVariantList &faces = FaceTable::aryFace();
    int page = 0;
    for (int i = 0; i < faces.size(); ++i) {
        const int place = i % kFacesPerPage;
        // A page gets its delete key when the first face of the next one comes up. With 45 faces
        // this happens at 20 and 40, and the call after the loop serves page 2. With exactly 40 no
        // empty third page appears.
        if (i > 0 && place == 0) {
            addDeleteKey(page);
            ++page;
        }
        // Face 23 has place 3 on page 1, so it lies at x = m_gridLeft + 138 + W and y = 16.
        const QRectF frame(m_gridLeft + (place % kColumns) * kCellWidth + page * W,
                           (place / kColumns) * kCellHeight + kGridTop, kCellWidth, kCellHeight);
        const QString image = faces.at(i).toMap().value(QStringLiteral("image")).toString();
        addFaceButton(i, frame, FaceTable::faceImage(image), QMargins(9, 7, 9, 7));
    }
    if (!faces.isEmpty())
        addDeleteKey(page);
    m_nPage = page;
    m_pageControlFace->setNumberOfPages(page + 1);
    m_scrollViewFacial->setContentSize(QSizeF(W * (page + 1), kPanelHeight));
}

// The attachment area is left as it is, so the host hides or shows that itself.
void ToolView::setFacesShown(bool shown)
{
    m_scrollViewFacial->setVisible(shown);
    m_pageControlFace->setVisible(shown);
}

void ToolView::selectFace(Button *sender)
{
    // The text view is held by a QPointer, so a destroyed one reads as null and the tap does
    // nothing.
    if (!m_textView || !sender)
        return;
    QTextDocument *document = m_textView->document();
    QTextCursor cursor(document);
    // Both inserting and deleting work at the end of the text, wherever the user's own cursor
    // stands.
    cursor.movePosition(QTextCursor::End);
    const int tag = Views::tag(sender);
    if (tag == kDeleteTag) {
        if (document->isEmpty())
            return;
        // Moves back by one whole character, so a surrogate pair or a face
        // goes at once.
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        const QVariantList &faces = FaceTable::aryFace();
        if (tag < 0 || tag >= faces.size())
            return;
        const QVariantMap entry = faces.at(tag).toMap();
        insertFace(cursor, entry.value(QStringLiteral("chs")).toString(),
                   entry.value(QStringLiteral("image")).toString());
    }
    // The whole text takes the text view's font.
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    QTextCharFormat fontFormat;
    fontFormat.setFont(m_textView->font());
    // Merging changes the font properties alone, so the image formats keep the name and attachment
    // data that drawing and faceImageName() rely on.
    all.mergeCharFormat(fontFormat);
    // The text view's cursor follows to the end, where the next face goes.
    m_textView->moveCursor(QTextCursor::End);
}

void ToolView::insertFace(QTextCursor &cursor, const QString &code, const QString &image)
{
    SYTextAttachment attachment;
    attachment.strFaceCHS = code;
    attachment.image = FaceTable::faceImage(image).toImage();
    // The same name goes to the resource and to the image format, since the handler finds the
    // picture by the format's name. A face used twice shares one entry.
    const QString name = kFacePrefix + image;
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), attachment.image);
    attachment.bounds = QRectF(0, -5, 25, 25);
    cursor.insertImage(attachment.toFormat(name));
}

QString ToolView::faceImageName(const QTextFormat &format)
{
    // Both tests must pass: the format carries an attachment and its name has the face prefix.
    // Other pictures in the text therefore give an empty name.
    if (!SYTextAttachment::fromFormat(format))
        return {};
    const QString name = format.toImageFormat().name();
    return name.startsWith(kFacePrefix) ? name.mid(kFacePrefix.size()) : QString();
}

void ToolView::setTextView(QTextEdit *textView)
{
    m_textView = textView;
    // The handler goes to the document the view has now; if the view is given another document,
    // call this again.
    if (textView)
        InlinePictureHandler::install(textView->document());
}

void ToolView::placeThumbnail(Button *button, int position)
{
    Views::setTag(button, position);
    // Position 2 starts at 2 * 90 + 26 = 206. The step less the side leaves a gap of 26, the same
    // as the left margin.
    Views::setFrame(button, QRectF(position * kThumbStep + kThumbLeft, 18, kThumbSide, kThumbSide));
}

// The result follows the order of the child list, not the tags, and deleteSubView() numbers the
// buttons in that order.
QList<Button *> ToolView::thumbnails() const
{
    QList<Button *> result;
    for (QObject *child : m_contentView->contentView()->children()) {
        if (auto *button = qobject_cast<Button *>(child))
            result.append(button);
    }
    return result;
}

void ToolView::addImageToContent(const QPixmap &image, unsigned index, std::function<void(Button *)> action)
{
    auto *button = new Button(Button::Custom, m_contentView->contentView());
    button->setImageAspectFill(true);
    button->setImage(image);
    placeThumbnail(button, int(index));
    Views::addSubview(m_contentView->contentView(), button);
    // The action gets the button and not the index, because a deletion can change the tag; read
    // the position from the tag at the tap.
    if (action)
        connect(button, &QAbstractButton::clicked, this, [button, action] { action(button); });
    const QRectF frame = Views::frame(button);
    // The width follows the picture just added, so add them in rising order. Index 2 ends at 270
    // and gives 296, the same as 3 * 90 + 26 in deleteSubView().
    m_contentView->setContentSize(QSizeF(frame.right() + kThumbLeft, kThumbSide));
}

void ToolView::deleteSubView(unsigned index)
{
    for (Button *button : thumbnails()) {
        if (Views::tag(button) == int(index)) {
            // Leaving the parent at once keeps the button out of the second thumbnails() call
            // below. The deletion itself waits for the event loop, since the call may come from
            // this button's own click.
            button->setParent(nullptr);
            button->deleteLater();
        }
    }
    const QList<Button *> rest = thumbnails();
    for (int i = 0; i < rest.size(); ++i)
        placeThumbnail(rest.at(i), i);
    m_contentView->setContentSize(QSizeF(rest.size() * kThumbStep + kThumbLeft, kThumbSide));
}

QSizeF ToolView::thumbStripSize() const
{
    return m_contentView->contentSize();
}

void ToolView::deleteAllSubView()
{
    for (QObject *child : m_contentView->contentView()->children()) {
        if (auto *view = qobject_cast<QWidget *>(child)) {
            view->setParent(nullptr);
            view->deleteLater();
        }
    }
}

void ToolView::cameraButton(Button *sender)
{
    // The delegate is a plain pointer that the panel does not own, so the host must clear it
    // before the delegate goes away.
    if (m_delegate)
        m_delegate->cameraButton(sender);
}

void ToolView::photoButton(Button *sender)
{
    if (m_delegate)
        m_delegate->photoButton(sender);
}

void ToolView::videoButton(Button *sender)
{
    if (m_delegate)
        m_delegate->videoButton(sender);
}

// The dot is the whole number of page widths scrolled: at width 320 an offset of 640 gives page 2,
// and 639.9999 still does thanks to the added term.
void ToolView::scrollViewDidEndDecelerating()
{
    const double pageWidth = m_scrollViewFacial->width();
    if (pageWidth <= 0)
        return;
    // Paging settles on whole pages; the small term absorbs rounding.
    m_pageControlFace->setCurrentPage(
        int(std::trunc(m_scrollViewFacial->contentOffset().x() / pageWidth + 1e-6)));
}

} // namespace kerav
