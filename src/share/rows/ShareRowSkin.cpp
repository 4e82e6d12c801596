/*
 * Holds one set of skin pictures and colours shared by all share rows. current() compares the set
 * with the skin number and bundle root in use and rebuilds it when either has changed. levelImage
 * adds badges to the same set as they are asked for, so they are dropped together with the rest.
 */
#include "share/rows/ShareRowSkin.h"

#include "core/skin/SkinManage.h"
#include "platform/ResetRegistry.h"
#include "share/ShareStyle.h"

namespace kerav {

namespace {

// Made with the first row: pictures need the application first.
ShareRowSkin &held()
{
    static ShareRowSkin skin;
    return skin;
}

// A reset puts back skin -1 and an empty root along with empty pictures.
const ResetRegistry::Entry g_resetSkin("ShareRowSkin", [] { held() = ShareRowSkin(); });

} // namespace

const ShareRowSkin &ShareRowSkin::current()
{
    ShareRowSkin &kept = held();
    const int current = SkinManage::getCurrentSkin();
    if (kept.skin == current && kept.root == SkinManage::bundleRoot())
        return kept;
    const auto image = [](const char *name) { return SkinManage::imageNamed(QString::fromLatin1(name)); };
    // Built apart and moved in whole. Its empty levels replace the badges of the previous skin.
    ShareRowSkin s;
    s.skin = current;
    s.root = SkinManage::bundleRoot();
    s.qaType = image("qa_type_icon");
    s.shareType = image("share_type_icon");
    s.voteType = image("vote_type_icon");
    s.answers = image("qa_answer_num");
    s.comments = image("comment_icon");
    s.time = image("share_time_icon");
    s.arrow = image("share_arow");
    s.videoPlay = image("video_play");
    s.placeholder = image("default_image");
    s.link = image("share_link");
    s.praise = image("praise_icon");
    s.page = kerav::skin("Page_BK_Color");
    s.title = kerav::skin("Share_Title_Color");
    s.timeText = kerav::skin("Share_Time");
    s.line = kerav::skin("Wire_Frame_Color");
    s.linkText = kerav::skin("Content_Color");
    s.content = kerav::skin("Share_Content_Color");
    s.counts = kerav::skin("Share_Praise_Txt_Color");
    kept = std::move(s);
    return kept;
}

QPixmap ShareRowSkin::levelImage(const QString &name)
{
    // Called for its effect: a changed skin clears the old badges before the lookup.
    current();
    QHash<QString, QPixmap> &levels = held().levels;
    auto it = levels.constFind(name);
    if (it == levels.cend())
        it = levels.insert(name, SkinManage::imageNamed(name));
    return *it;
}

} // namespace kerav
