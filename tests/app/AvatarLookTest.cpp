// A user's picture looks alike in every list and header that shows one:
// rounded, the picture filling its frame, where its screen gives no other look.
#include "ui/views/AvatarLook.h"
#include "chat/sessions/ChatListCell.h"
#include "message/list/MessageListCell.h"
#include "notify/NotifyListCell.h"
#include "platform/ui/ImageView.h"
#include "share/detail/CommentListCell.h"
#include "share/feed/ShareCoverFlowCell.h"
#include "users/edit/UserSettingCell.h"

#include <QImage>
#include <QPixmap>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// One row of the table below. `make` builds the widget and `avatar` finds the picture inside it,
// so the test can treat unlike cell classes the same way.
struct Case
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<ImageView *(QWidget *)> avatar;
};

// For cells whose picture is a public member. The cast is sound because the host comes from the
// same Case's `make`. Callers name Cell explicitly, as deduction would pick the base class if the
// member were inherited.
template <typename Cell> Case publicMember(const char *name, ImageView *Cell::*member)
{
    return {name, [] { return std::make_unique<Cell>(); },
            [member](QWidget *host) { return static_cast<Cell *>(host)->*member; }};
}

// For a cell whose picture is reached by its object name. A name that matches nothing gives null,
// which the test asserts against.
template <typename Cell> Case named(const char *name, const char *objectName)
{
    return {name, [] { return std::make_unique<Cell>(); },
            [objectName](QWidget *host) {
                return host->findChild<ImageView *>(QString::fromLatin1(objectName));
            }};
}

// The picture's corner is left out and its middle drawn.
bool drawnRounded(ImageView *view)
{
    // A square picture in a square frame fills it without cropping. The grab is in device pixels:
    // at a ratio of 2 the shot is 80 wide and its middle lies at 40, hence the factor. Asking for
    // a red middle as well keeps an empty view from passing as rounded.
    view->resize(40, 40);
    QPixmap red(80, 80);
    red.fill(Qt::red);
    view->setImage(red);
    const QImage shot = view->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const bool middle = shot.pixelColor(int(20 * dpr), int(20 * dpr)) == QColor(Qt::red);
    const bool corner = shot.pixelColor(0, 0) != QColor(Qt::red);
    return middle && corner;
}

} // namespace

TEST(AvatarLook, EveryListAndHeaderRoundsTheUsersPictureAlike)
{
    const Case cases[] = {
        publicMember<ChatListCell>("chat session row", &ChatListCell::imgViewHead),
        publicMember<ShareCoverFlowCell>("share cover card", &ShareCoverFlowCell::imgViewHeader),
        publicMember<CommentListCell>("comment row", &CommentListCell::imgViewHeader),
        publicMember<NotifyListCell>("notice row", &NotifyListCell::imgViewHeader),
        publicMember<UserSettingCell>("profile settings row", &UserSettingCell::imgViewHeader),
        named<MessageListCell>("message row", "messageAvatar"),
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The host owns the picture, so it has to live until the last check of its round.
        const std::unique_ptr<QWidget> host = c.make();
        ImageView *avatar = c.avatar(host.get());
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->cornerRadius(), AvatarLook::kCornerRadius) << "square among rounded ones";
        EXPECT_EQ(avatar->contentMode(), ImageView::ScaleAspectFill);
        // Comes last because it resizes the view and replaces its image.
        EXPECT_TRUE(drawnRounded(avatar));
    }
}
