/*
 * Ties the card editor page to the photo upload and guards changed fields on the way out. When the
 * page asks for an upload, the picker's photo goes to the model, and the model's script comes back
 * into the page. Leaving takes several steps: a script asks the page whether a field changed, and
 * the screen goes once mayDropEdits agrees.
 */
#include "activity/card/EditCardViewController.h"

#include "activity/card/CardPhotoPicker.h"
#include "activity/card/EditCardModel.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/web/ContentWebView.h"

#include <QPointer>

namespace kerav {

namespace {

// Whether a field of the page differs from what the page came with.
const QString kEditedScript =
    QStringLiteral("(function(){var f=document.querySelectorAll('input,textarea,select');"
                   "for(var i=0;i<f.length;++i){var e=f[i];"
                   "if(e.type==='checkbox'||e.type==='radio'){if(e.checked!==e.defaultChecked)return true;}"
                   "else if(e.tagName==='SELECT'){for(var j=0;j<e.options.length;++j)"
                   "if(e.options[j].selected!==e.options[j].defaultSelected)return true;}"
                   "else if(e.type!=='hidden'&&e.type!=='file'&&e.value!==e.defaultValue)return true;}"
                   "return false;})()");

} // namespace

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
        // Upload does not load the address, so a HUD that is still up is taken down before the
        // sheet opens.
        ProgressHUD::hideHUDForView(this, true);
        uploadPhotoAction();
    } else if (action == CardBridge::Action::Return) {
        // The base version is named outright, so the page's own return skips the question about
        // changed fields.
        CardPageViewController::backForePage();
    }
}

void EditCardViewController::backForePage()
{
    // With history left, back only steps to an earlier page and nothing is asked. Without a web
    // view there is no page to ask.
    if (!webView() || webView()->canGoBack()) {
        CardPageViewController::backForePage();
        return;
    }
    if (m_askingToLeave)
        return;
    m_askingToLeave = true;
    const QPointer<EditCardViewController> self(this);
    // The answer comes through a callback, and the screen may be gone by then, hence the QPointer.
    // An invalid QVariant turns into false and so counts as unchanged.
    webView()->runJavaScript(kEditedScript, ContentWebView::World::App, [self](const QVariant &edited) {
        if (!self)
            return;
        const bool leave = Common::mayDropEdits(edited.toBool(), self);
        // The screen may also have been deleted while mayDropEdits ran, so self is tested again
        // before a member is touched.
        if (!self)
            return;
        // Cleared for either answer, so a user who stays is asked again at the next back.
        self->m_askingToLeave = false;
        if (leave)
            self->CardPageViewController::backForePage();
    });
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
