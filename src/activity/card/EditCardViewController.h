#pragma once

#include "activity/card/CardPageViewController.h"

namespace kerav {

class CardPhotoPicker;
class EditCardModel;
class PickedImage;

// "编辑名片": the card editor page; it asks the app for a new photo, which
// is cut square, uploaded and handed back to the page. Left by its back or
// Escape on its first page with a field changed since the page loaded, it
// asks first; the page's own "完成" leaves as the page decides.
class EditCardViewController : public CardPageViewController
{
    Q_OBJECT
public:
    explicit EditCardViewController(QWidget *parent = nullptr);

    // "图片上传": "拍照", "用户相册" or "取消".
    void uploadPhotoAction();
    void photoPicked(const PickedImage &picked);
    EditCardModel *model() const { return m_model; }
    void backForePage() override;

protected:
    void viewDidLoad() override;
    QUrl pageUrl() const override;
    void perform(CardBridge::Action action, const QUrl &url) override;

private:
    EditCardModel *m_model = nullptr;
    CardPhotoPicker *m_photoPicker = nullptr;
    // The page is asked whether a field changed, or the user whether to
    // leave: a second back meanwhile does nothing.
    bool m_askingToLeave = false;
};

} // namespace kerav
