#include "activity/card/EditCardViewController.h"

#include "activity/card/CardPhotoPicker.h"
#include "activity/card/CardPhotoService.h"
#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/PhotoLibrary.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

EditCardViewController::EditCardViewController(QWidget *parent)
    : CardPageViewController(CardBridge::Page::Edit, parent)
{}

void EditCardViewController::viewDidLoad()
{
    CardPageViewController::viewDidLoad();
    setTitle(QStringLiteral("编辑名片"));
}

QUrl EditCardViewController::pageUrl() const
{
    const auto user = Common::getCurrentUserVo();
    return CardBridge::editPageUrl(user ? user->strUserID : QString());
}

void EditCardViewController::perform(CardBridge::Action action, const QUrl &)
{
    if (action == CardBridge::Action::Upload) {
        ProgressHUD::hideHUDForView(this, true);
        uploadPhotoAction();
    } else if (action == CardBridge::Action::Return) {
        backForePage();
    }
}

void EditCardViewController::uploadPhotoAction()
{
    if (!m_photoPicker) {
        m_photoPicker = new CardPhotoPicker(this);
        connect(m_photoPicker, &CardPhotoPicker::picked, this, &EditCardViewController::photoPicked);
    }
    m_photoPicker->ask();
}

void EditCardViewController::photoPicked(const PickedImage &picked)
{
    if (picked.image.isNull())
        return;
    if (picked.fromCamera)
        PhotoLibrary::saveImage(Common::rotateImage(picked.image, ImageOrientation::Up), {}, this);
    const QString path =
        CardBridge::writeCardPhoto(CardBridge::cardPhoto(picked.image), Utils::tmpDirectory());
    if (path.isEmpty()) {
        Common::tipAlert(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    updateHeadImageToServer(path);
}

void EditCardViewController::updateHeadImageToServer(const QString &path)
{
    ProgressHUD::showHUDAddedTo(this, true);
    CardPhotoService::uploadWeixinCardPhoto(
        path, guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            ProgressHUD::hideHUDForView(this, true);
            if (!info->bSuccess) {
                Common::tipAlert(info->strErrorMsg);
                return;
            }
            Common::bubbleTip(QStringLiteral("图片上传成功"), this);
            if (webView())
                webView()->runJavaScript(CardBridge::uploadCallbackScript(info->data.toString()),
                                         ContentWebView::World::Page);
        }));
}

} // namespace kerav
