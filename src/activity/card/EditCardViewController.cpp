#include "activity/card/EditCardViewController.h"

#include "activity/card/CardPhotoPicker.h"
#include "activity/card/EditCardModel.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/web/ContentWebView.h"

namespace kerav {

EditCardViewController::EditCardViewController(QWidget *parent)
    : CardPageViewController(CardBridge::Page::Edit, parent), m_model(new EditCardModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &EditCardModel::uploaded, this, [this](const QString &pageScript) {
        Common::bubbleTip(QStringLiteral("图片上传成功"), this);
        if (webView())
            webView()->runJavaScript(pageScript, ContentWebView::World::Page);
    });
    m_photoPicker = new CardPhotoPicker(this);
    connect(m_photoPicker, &CardPhotoPicker::photoTaken, m_model, &EditCardModel::photoPicked);
}

void EditCardViewController::viewDidLoad()
{
    CardPageViewController::viewDidLoad();
    setTitle(QStringLiteral("编辑名片"));
}

QUrl EditCardViewController::pageUrl() const
{
    return EditCardModel::pageUrl();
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
    m_photoPicker->ask();
}

void EditCardViewController::photoPicked(const PickedImage &picked)
{
    m_photoPicker->take(picked);
}

} // namespace kerav
