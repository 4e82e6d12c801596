#pragma once

#include "platform/picker/ImagePicker.h"
#include "platform/picker/PickedImage.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"
#include "users/profile/ProfileHeaderScroll.h"
#include "users/profile/ProfileSectionBand.h"
#include "users/profile/UserProfileCollectionCell.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace kerav {

class BlogVo;
class Button;
class ImagePicker;
class ImageView;
class Label;
class ProfileContentLists;
class ProfileSectionBand;
class TableView;
class TableViewCell;
class UserDetailView;
class UserProfileModel;
class UserVo;

// A user's page: cover, avatar, name, level, signature, follow counts, the
// follow and details buttons, and below them the user's shares, praised and
// collected shares. On one's own page the cover can be changed. Its views
// are found by object name ("profileList", "profileCover", "profileAddCover",
// "profileAvatar", "profileLevel", "profileTopBar", "profileName",
// "profileSignature", "profileBarTitle", "profileAttention", "profileDetail",
// "profileFans", "profileFollowing", "profileChat", "profileBack").
class UserProfileViewController : public CommonViewController,
                                  public TableViewDelegate,
                                  public ProfileCollectionRowHost
{
    Q_OBJECT
public:
    explicit UserProfileViewController(QWidget *parent = nullptr);
    explicit UserProfileViewController(const QVariantMap &parameters, QWidget *parent = nullptr);
    ~UserProfileViewController() override;

    // Set by the opener before the page loads.
    void setUserID(const QString &id) { m_userID = id; }
    const QString &userID() const { return m_userID; }

    // The shown record; null until the first successful load.
    const std::shared_ptr<UserVo> &userVo() const;
    UserProfileModel *model() const { return m_model; }

    // The cover's picture, sharp, and how many of its blur levels are made.
    const QImage &coverPicture() const { return originalBackgroundImage; }
    int blurLevelCount() const { return int(blurredImageCache.size()); }
    const ProfileHeaderScroll &headerScroll() const { return m_header; }
    ProfileContentLists *contentLists() const { return m_lists; }
    UserDetailView *userDetailView() const { return m_detailView.get(); }

    // Compares with the current user's id.
    bool isOwnUserID(const QString &id) const;

    // Actions.
    void righBarClick() override;
    void attentionAction();
    void enterAttentionList(Button *sender);
    void viewUserDetailInfo();
    void tapCoverImage();
    void avatarViewClick();
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void imagePickerDidFinishPicking(const PickedImageList &images);
    void scrollViewDidScroll();
    // Reloads the table; the header follows the offset the reload may clamp.
    void reloadTableViewList();

    // Steps.
    void getUserDetail();
    void refreshView();
    // The followers and following counts beside their lists.
    void showCounts();
    void switchToExpandedHeader();
    void switchToMinifiedHeader();
    QImage blurWithImageAt(double fraction) const;
    void fillBlurredImageCache();

    ImagePicker *imagePicker() const { return m_picker; }
    double barTitleOffset() const { return m_titleOffset; }
    // The blur level on the cover now; -1 for the sharp picture.
    int shownBlurLevel() const { return m_shownBlurLevel; }

    // TableViewDelegate; the content lists are the table's data source.
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;
    qint64 collectionRowHeight() const override { return nCellHeight; }
    void setCollectionRowHeight(qint64 height) override;
    void openCollectedShare(const std::shared_ptr<BlogVo> &blog) override { openShare(blog); }
    ProfileSectionBand *sectionBand() const { return m_band; }

signals:
    // The blur levels of the current cover are in place.
    void blurredImageCacheReady();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Opens a share of the lists or the collection; a record without an id
    // is told as bad data.
    void openShare(const std::shared_ptr<BlogVo> &blog);
    void buildView();
    void userArrived();
    QWidget *buildTableHeader();
    void buildTopBar();
    void layoutHeader();
    void setCoverPicture(const QImage &image);
    void setTitleOffset(double offset);
    void showBlurLevel(int level);
    void setAttentionImage(bool attentioned);
    void presentPicker(int sourceType);
    void coverPicked(const PickedImage &picked);
    TableViewCell *shareRow(TableView *tableView, const std::shared_ptr<BlogVo> &blog);
    TableViewCell *collectionRow(TableView *tableView);

    QString m_userID;
    QImage originalBackgroundImage;
    QHash<int, QImage> blurredImageCache;

    TableView *tableViewList = nullptr;
    ImageView *imgViewCover = nullptr;
    ImageView *imgViewHeader = nullptr;
    ImageView *imgViewLevel = nullptr;
    ImageView *imgViewAddCover = nullptr;
    QWidget *topBar = nullptr;
    Label *lblName = nullptr;
    Label *lblSignature = nullptr;
    Label *lblBarTitle = nullptr;
    Button *btnAttention = nullptr;
    Button *btnDetail = nullptr;
    Button *btnFans = nullptr;
    Button *btnFollowing = nullptr;
    Button *btnChat = nullptr;
    Button *btnBack = nullptr;
    // Height of the collected-shares row, written by its cell.
    qint64 nCellHeight = 0;

    ProfileHeaderScroll m_header;
    UserProfileModel *m_model = nullptr;
    ProfileContentLists *m_lists = nullptr;
    QPointer<ProfileSectionBand> m_band;
    std::unique_ptr<UserDetailView> m_detailView;
    QPointer<ImagePicker> m_picker;
    QWidget *m_subHeader = nullptr;
    QWidget *m_titleClip = nullptr;
    double m_titleOffset = 0;
    int m_shownBlurLevel = -1;
    quint64 m_coverGeneration = 0;
};

} // namespace kerav
