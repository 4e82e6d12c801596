#pragma once

#include "activity/card/CardBridge.h"
#include "ui/screens/QNavigationViewController.h"

namespace kerav {

class Button;
class ContentWebView;
class CardPhotoPicker;
class PickedImage;
class WeiXinCardModel;

// A user's business card as the brand's card site shows it, full screen:
// the public view (nType 1) or the editor. The page asks the app to share
// the card, to return or to upload a photo.
class WeiXinCardViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    WeiXinCardViewController(int nType, const QString &userId, QWidget *parent = nullptr);
    ~WeiXinCardViewController() override;

    int nType() const;
    QString strUserID() const;
    QUrl urlLocation() const;
    WeiXinCardModel *model() const { return m_model; }
    ContentWebView *webViewWeiXinCard() const { return m_web; }
    Button *btnReturn() const { return m_return; }

    bool navigationRequested(const QUrl &url, CardBridge::NavigationType type);
    void shareCard(const QString &address);
    void uploadPhotoAction();
    void photoPicked(const PickedImage &picked);
    // One page back in the card site, or the page goes.
    void backButtonClicked() override;

protected:
    void viewDidLoad() override;

private:
    WeiXinCardModel *m_model = nullptr;
    ContentWebView *m_web = nullptr;
    Button *m_return = nullptr;
    CardPhotoPicker *m_photoPicker = nullptr;
};

} // namespace kerav
