// The write sites whose buttons the double-click table leaves out, and why.
#include "WriteSites.h"

namespace kerav::test {

const QList<std::pair<QString, QString>> &buttonRowsLeftOut()
{
    static const QList<std::pair<QString, QString>> sites{
        // Cells and toggles that stay where they are after their write: a second
        // click after the answer is another write (unpraise, uncollect, unfollow)
        // or finds its row gone; their one request while out is held by the
        // request's sameness (StatedCall::mayGo) and the model's sending.
        {"people/FollowWrite.cpp block", "a toggle in rows"},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praiseCall", "a toggle"},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praisePost", "a toggle"},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::toggleCollect", "a toggle"},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::toggleStar", "a toggle"},
        {"settings/options/PrivacySettingModel.cpp PrivacySettingModel::change", "a switch"},
        {"settings/options/PushSettingModel.cpp PushSettingModel::save", "a switch"},
        {"notify/NotifyListModel.cpp NotifyListModel::setReadState", "a row's mark"},
        {"notify/NotifyListModel.cpp NotifyListModel::markAllRead", "a menu item"},
        {"notify/NotifyListModel.cpp NotifyListModel::remove", "a row's delete, asked first"},
        {"notify/NotifyListModel.cpp NotifyListModel::removeAll", "a menu item, asked first"},
        {"share/rows/ShareListCell.cpp ShareListCell::reportAuthor", "a row's sheet"},
        {"share/rows/ShareListCell.cpp ShareListCell::shieldAuthor", "a row's sheet"},
        {"share/rows/ShareVoteView.cpp ShareVoteView::doCommitVote", "a row's vote"},
        {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "a row's cancel"},
        {"ui/business/BusinessCommonShare.cpp BusinessCommon::showShareActionSheet", "a sheet's item"},
        {"settings/options/UserShieldListModel.cpp UserShieldListModel::restore", "a row's button"},
        {"chat/sessions/ChatListModel.cpp ChatListModel::deleteSession", "a row's delete"},
        {"album/AlbumFolderListModel.cpp AlbumFolderListModel::remove", "a row's delete, asked first"},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "a row's delete, asked first"},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "a sheet's delete, asked first"},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::deleteCurrent", "a delete, asked first"},
        {"brand/jobs/JobWebModel.cpp JobWebModel::remove", "a delete, asked first"},
        {"brand/jobs/VelmoraJobModel.cpp VelmoraJobModel::remove", "a delete, asked first"},
        {"meeting/records/BookingRecordModel.cpp BookingRecordModel::cancel", "a row's cancel, asked first"},
        {"login/signin/FirstStartModel.cpp FirstStartModel::logout", "no button: the start's own"},
        {"share/feed/ShareHomeModel.cpp ShareHomeModel::signIn", "no button: the home's day sign-in"},
        // Pictures and files: the second click opens the picker again; the
        // write goes once a picture is chosen.
        {"activity/card/EditCardModel.cpp EditCardModel::upload", "a picture chosen"},
        {"album/AlbumImageListModel.cpp AlbumImageListModel::upload", "pictures chosen"},
        {"brand/card/WeiXinCardModel.cpp WeiXinCardModel::photoPicked", "a picture chosen"},
        {"brand/certificate/CertificateUploadModel.cpp CertificateUploadModel::upload", "a picture taken"},
        {"users/edit/EditUserHeaderModel.cpp EditUserHeaderModel::upload", "a picture chosen"},
        {"users/profile/UserProfileModel.cpp UserProfileModel::changeCover", "a picture chosen"},
        {"settings/menu/DiscoveryModel.cpp DiscoveryModel::signInWithCode", "a code scanned"},
        {"chat/conversation/ChatContentModel.cpp ChatContentModel::send", "the keyboard's send"},
        {"chat/group/ChatInfoModel.cpp ChatInfoModel::write", "switches and member items"},
        {"people/chooser/ChooseUserModel.cpp ChooseUserModel::startChat", "a chooser's 确定"},
        // 提交问卷 asks first; the question's 确认 closes it at the first click,
        // and the second lands on the form beneath, which is sending or leaving.
        {"message/survey/SurveyModel.cpp SurveyModel::submit", "a question's 确认, asked first"},
        {"brand/jobs/MyJobListModel.cpp MyJobListModel::add", "a row's add, asked first"},
        // The form stays after a code is sent with its button on: every tap
        // asks for a new code (this form counts no time down).
        {"login/password/ChangePasswordModel.cpp ChangePasswordModel::sendCode",
         "a code's button, each tap a code"},
    };
    return sites;
}

} // namespace kerav::test
