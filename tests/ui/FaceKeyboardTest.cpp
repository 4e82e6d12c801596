/*
 * Drives the face keyboard of a ToolView by its keys and checks what reaches a QTextEdit, the page
 * control, the thumbnail strip and the delegate. A test first fills the shared FaceTable through
 * make(), which then builds the view, because the keys are laid out from that table. A face's key
 * carries the face's index as its tag, and the delete keys share one tag of their own. Typed faces
 * sit in the document as attachments held by the character format, and codes() turns them back
 * into text for comparison. The table and the global values are shared state that the fixture's
 * destructor resets.
 */
#include "ui/faces/FaceTable.h"
#include "ui/faces/InlinePictureHandler.h"
#include "ui/faces/ToolView.h"
#include "ui/views/ImagePageControl.h"

#include "core/Globals.h"
#include "core/text/SYTextAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"

#include "support/Wait.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Face i gets the code "[fi]", so the third is "[f2]". The image is the same for all, which leaves
// the code alone to tell them apart.
QVariantList facesOf(int count)
{
    QVariantList faces;
    for (int i = 0; i < count; ++i)
        faces.append(QVariantMap{{"chs", QStringLiteral("[f%1]").arg(i)}, {"image", "face_01"}});
    return faces;
}

struct FaceKeyboard : ::testing::Test
{
    FaceKeyboard() { initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568)); }
    ~FaceKeyboard() override
    {
        FaceTable::reset();
        resetGlobalValue();
    }

    // The table is filled before the view is built; the other way round the view would be laid out
    // from the previous table.
    std::unique_ptr<ToolView> make(int faces)
    {
        FaceTable::setAryFace(facesOf(faces));
        return std::make_unique<ToolView>(QRect(0, 0, 320, 169));
    }
    // Takes the buttons directly inside the scrolled content, in the order they were added; other
    // children are skipped by the cast.
    static QList<Button *> keys(ToolView &view)
    {
        QList<Button *> result;
        for (QObject *child : view.scrollViewFacial()->contentView()->children())
            if (auto *b = qobject_cast<Button *>(child))
                result.append(b);
        return result;
    }
    // Returns the first match. For the delete tag, which repeats on the pages, that is the key
    // found first; without a match the result is null.
    static Button *withTag(ToolView &view, int tag)
    {
        for (Button *b : keys(view))
            if (Views::tag(b) == tag)
                return b;
        return nullptr;
    }
    static QList<QRectF> deleteKeys(ToolView &view)
    {
        QList<QRectF> result;
        for (Button *b : keys(view))
            if (Views::tag(b) == ToolView::kDeleteTag)
                result.append(Views::frame(b));
        return result;
    }
    // The face codes of the text's attachments and its plain characters.
    static QString codes(QTextEdit &edit)
    {
        QString out;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Neighbouring characters of equal format can share one fragment, so a face typed
                // twice may come as one fragment of length 2; its code is then written once per
                // character.
                if (auto attachment = SYTextAttachment::fromFormat(fragment.charFormat()))
                    out += attachment->strFaceCHS.repeated(fragment.length());
                else
                    out += fragment.text();
            }
        }
        return out;
    }
};

} // namespace

TEST_F(FaceKeyboard, PagesOfTwentyWithTheDeleteKeyInTheTwentyFirstCell)
{
    struct Case
    {
        int faces;
        // Counted from 0, so the number of pages is one more.
        qint64 lastPage;
        int deleteKeys;
    };
    // Twenty faces fill a page and the twenty-first opens the next. Without faces there is still
    // one page, but no delete key on it; 60 faces make three full pages, the last with index 2.
    for (const Case &c : {Case{0, 0, 0}, Case{20, 0, 1}, Case{21, 1, 2}, Case{60, 2, 3}}) {
        auto view = make(c.faces);
        EXPECT_EQ(view->nPage(), c.lastPage) << c.faces;
        EXPECT_EQ(view->pageControlFace()->numberOfPages(), c.lastPage + 1);
        EXPECT_EQ(view->scrollViewFacial()->contentSize(), QSizeF(320 * (c.lastPage + 1), 169));
        EXPECT_EQ(deleteKeys(*view).size(), c.deleteKeys) << c.faces;
    }

    // A page has three rows of seven cells, each 46 x 42, starting at (-1, 16). The delete key is
    // in the last cell: x = -1 + 6 * 46 = 275 and y = 16 + 2 * 42 = 100.
    auto view = make(21);
    // u = (320 - 320) / 2 - 1 = -1
    EXPECT_EQ(deleteKeys(*view), QList<QRectF>({QRectF(275, 100, 46, 42), QRectF(275 + 320, 100, 46, 42)}));
    EXPECT_EQ(Views::frame(withTag(*view, 0)), QRectF(-1, 16, 46, 42));
    EXPECT_EQ(Views::frame(withTag(*view, 19)), QRectF(-1 + 5 * 46, 16 + 2 * 42, 46, 42));
    // Face 21 opens the second page alone.
    EXPECT_EQ(Views::frame(withTag(*view, 20)), QRectF(-1 + 320, 16, 46, 42));
    // A new view opens on the attachments, with the faces and their page dots hidden.
    EXPECT_TRUE(view->scrollViewFacial()->isHidden());
    EXPECT_TRUE(view->pageControlFace()->isHidden());
    EXPECT_FALSE(view->viewAttach()->isHidden());
}

TEST_F(FaceKeyboard, FacesGoToTheEndAndDeleteTakesWholeCharacters)
{
    auto view = make(3);
    QTextEdit edit;
    view->setTextView(&edit);

    // Delete on an empty text does nothing.
    view->selectFace(withTag(*view, ToolView::kDeleteTag));
    EXPECT_TRUE(edit.document()->isEmpty());

    // The emoji is a surrogate pair, so the text has two characters but three UTF-16 units.
    edit.setPlainText(QStringLiteral("a😀"));
    QTextCursor start(edit.document());
    edit.setTextCursor(start); // the cursor is not where faces go
    view->selectFace(withTag(*view, 1));
    view->selectFace(withTag(*view, 2));
    EXPECT_EQ(codes(edit), QStringLiteral("a😀[f1][f2]"));
    // The text view's cursor is drawn after the faces.
    EXPECT_EQ(edit.textCursor().position(), edit.document()->characterCount() - 1);

    view->selectFace(withTag(*view, ToolView::kDeleteTag));
    EXPECT_EQ(codes(edit), QStringLiteral("a😀[f1]"));
    // The first of these two takes the remaining face, the second the emoji.
    view->selectFace(withTag(*view, ToolView::kDeleteTag));
    view->selectFace(withTag(*view, ToolView::kDeleteTag));
    // The pair went whole; no lone surrogate is left.
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a"));

    QFont big;
    big.setPixelSize(31);
    edit.setFont(big);
    view->selectFace(withTag(*view, 0));
    // charFormat describes the character before the cursor, here the "a" that was in the text
    // before the font changed. Typing a face must therefore bring the earlier text to the new size
    // too.
    QTextCursor check(edit.document());
    check.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(check.charFormat().font().pixelSize(), 31);
}

TEST_F(FaceKeyboard, AFaceReachesFivePointsBelowTheBaseline)
{
    auto view = make(1);
    QTextEdit edit;
    view->setTextView(&edit);
    view->selectFace(withTag(*view, 0));
    QTextCursor face(edit.document());
    // Steps over the face, since a cursor reports the format of the character before it.
    face.movePosition(QTextCursor::NextCharacter);
    const auto attachment = SYTextAttachment::fromFormat(face.charFormat());
    ASSERT_TRUE(attachment);
    // The rectangle is measured from the baseline with y upwards: starting at -5 and 25 high, it
    // leaves 20 above the line.
    EXPECT_EQ(attachment->bounds, QRectF(0, -5, 25, 25));

    // The layout gets the 20 points above the baseline; the drawing goes on
    // 5 points below it (the rectangle's bottom).
    QTextObjectInterface *handler =
        edit.document()->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    ASSERT_TRUE(dynamic_cast<InlinePictureHandler *>(handler));
    EXPECT_EQ(handler->intrinsicSize(edit.document(), 0, face.charFormat()), QSizeF(25, 20));
    // Twice the size of the face, and stored under the name the format carries.
    QImage solid(50, 50, QImage::Format_ARGB32_Premultiplied);
    solid.fill(Qt::red);
    edit.document()->addResource(QTextDocument::ImageResource, QUrl(face.charFormat().toImageFormat().name()),
                                 solid);
    QImage canvas(60, 60, QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground a pixel with some opacity is one the handler has drawn.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The rectangle is the one the layout would give: from 10 down to the baseline at 30. Drawing
    // all 25 rows from 10 ends at row 34.
    handler->drawObject(&painter, QRectF(10, 10, 25, 20), edit.document(), 0, face.charFormat());
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    auto rowDrawn = [&canvas](int y) {
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, y).alpha() > 0)
                return true;
        return false;
    };
    // -1 stands for no row found. The first drawn row sets the top, and each drawn row moves the
    // bottom down.
    int top = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        if (rowDrawn(y)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 34) << "5 rows below the baseline at 30";
}

TEST_F(FaceKeyboard, PageDotFollowsTheOffset)
{
    // 600 faces make 30 pages, so 29 is the last index.
    auto view = make(60 * 10);
    view->resize(320, 169);
    for (int page : {0, 2, 25, 29}) {
        view->scrollViewFacial()->setContentOffset(QPointF(page * 320, 0));
        // The offset is set without a gesture, so the test itself reports that scrolling came to
        // rest, the moment at which the dot must match. An offset of 25 * 320 = 8000 has to give
        // page 25.
        view->scrollViewDidEndDecelerating();
        EXPECT_EQ(view->pageControlFace()->currentPage(), page);
    }
}

TEST_F(FaceKeyboard, DraggingAcrossTheKeysTurnsThePageAndTypesNothing)
{
    auto view = make(45);
    QTextEdit edit;
    view->setTextView(&edit);
    view->show();
    // The faces start hidden and have to be shown before they can be dragged.
    view->scrollViewFacial()->show();
    // Positions are given on the screen and mapped into the target for each event, because the key
    // itself moves with the page while it is dragged. On release no button is held any more.
    auto send = [](QWidget *target, QEvent::Type type, QPoint global) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };

    Button *key = withTag(*view, 3);
    const QPoint start = key->mapToGlobal(key->rect().center());
    // All events go to the key pressed first, as Qt delivers them while a button is held down.
    send(key, QEvent::MouseButtonPress, start);
    // Ten steps of 20 drag 200 to the left, more than half of the 320 wide page.
    for (int step = 1; step <= 10; ++step)
        send(key, QEvent::MouseMove, start - QPoint(20 * step, 0));
    send(key, QEvent::MouseButtonRelease, start - QPoint(200, 0));
    // The page settles after the release, so the offset is read only once the movement has ended.
    WAIT_FOR(!view->scrollViewFacial()->isDecelerating());
    EXPECT_EQ(view->scrollViewFacial()->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(view->pageControlFace()->currentPage(), 1);
    EXPECT_TRUE(edit.document()->isEmpty());

    // A tap on a key still types its face.
    Button *face = withTag(*view, 20);
    // Key 20 is the first one on the second page, which the drag has brought into view; its
    // position is taken after the turn.
    const QPoint centre = face->mapToGlobal(face->rect().center());
    send(face, QEvent::MouseButtonPress, centre);
    send(face, QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(codes(edit), QStringLiteral("[f20]"));
}

TEST_F(FaceKeyboard, ThumbnailStrip)
{
    auto view = make(0);
    QList<int> tapped;
    for (unsigned i = 0; i < 3; ++i)
        view->addImageToContent(QPixmap(10, 10), i, [&tapped](Button *b) { tapped.append(Views::tag(b)); });
    // Thumbnail i stands at 26 + 90 * i, so the last begins at 206; with its width of 64 and the
    // margin of 26 the strip is 296 wide.
    EXPECT_EQ(view->thumbStripSize(), QSizeF(2 * 90 + 26 + 64 + 26, 64));

    // The thumbnails after the removed one close the gap and are renumbered: the one tagged 2
    // becomes 1 and moves from 206 to 116.
    view->deleteSubView(1);
    const auto rest = view->thumbnails();
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(Views::tag(rest[0]), 0);
    EXPECT_EQ(Views::tag(rest[1]), 1);
    EXPECT_DOUBLE_EQ(Views::frame(rest[0]).x(), 26);
    EXPECT_DOUBLE_EQ(Views::frame(rest[1]).x(), 116);
    EXPECT_EQ(view->thumbStripSize(), QSizeF(2 * 90 + 26, 64));
    // The handler must see the new tag, 1, rather than the 2 it was added with.
    rest[1]->click();
    EXPECT_EQ(tapped, QList<int>({1}));

    view->deleteAllSubView();
    EXPECT_TRUE(view->thumbnails().isEmpty());
}

// A 4:3 photo fills its 64 x 64 thumbnail: no band of the ground above or
// below it, and its sides are cut rather than squeezed.
TEST_F(FaceKeyboard, AThumbnailIsFilledByItsPicture)
{
    auto view = make(0);
    QPixmap photo(80, 60);
    photo.fill(Qt::red);
    {
        // The inner scope ends the painter before the picture is handed on.
        QPainter p(&photo);
        p.fillRect(QRect(0, 0, 10, 60), Qt::blue);
    }
    view->addImageToContent(photo, 0, {});
    const auto thumbs = view->thumbnails();
    ASSERT_EQ(thumbs.size(), 1);
    ASSERT_EQ(thumbs[0]->size(), QSize(64, 64));
    const QImage shown = thumbs[0]->grab().toImage();
    const qreal dpr = shown.devicePixelRatio();
    // Coordinates are in points, and the grabbed image may have more pixels than that.
    const auto at = [&](int x, int y) { return shown.pixelColor(int(x * dpr), int(y * dpr)); };
    // The rows just inside the top and bottom edges are where a band of the ground would show if
    // the photo were only fitted in.
    for (int y : {1, 32, 62})
        EXPECT_EQ(at(32, y), QColor(Qt::red)) << "row " << y;
    // The blue edge (an eighth of the width) is cut off: filling 64 high
    // scales the photo to 85 wide, 10.7 of which lie outside each side.
    EXPECT_EQ(at(1, 32), QColor(Qt::red));
}

TEST_F(FaceKeyboard, AttachmentButtonsReachTheDelegate)
{
    // Overrides one call only, so the camera's click lands in the delegate's default. Declared
    // before the view, the host outlives it.
    struct Host : ToolViewDelegate
    {
        void photoButton(Button *) override { ++photos; }
        int photos = 0;
    } host;
    auto view = make(0);
    auto *camera = view->topView()->findChild<Button *>("camera");
    auto *photo = view->topView()->findChild<Button *>("photo");
    // Both buttons are found by object name, and a null one must not be clicked.
    ASSERT_TRUE(camera && photo);
    camera->click(); // no delegate yet
    view->setToolViewDelegate(&host);
    camera->click(); // not implemented by the host: nothing happens
    photo->click();
    EXPECT_EQ(host.photos, 1);
}
