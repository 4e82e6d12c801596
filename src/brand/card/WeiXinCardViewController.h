#pragma once

#include "activity/card/CardBridge.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

class QTemporaryDir;

namespace kerav {

class Button;
class ContentWebView;
class CardPhotoPicker;
class PickedImage;

// A user's business card as the brand's card site shows it, full screen:
// the public view (nType 1) or the editor. The page asks the app to share
// the card, to return or to upload a photo.
class WeiXinCardViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    WeiXinCardViewController(int nType, const QString &userId, QWidget *parent = nullptr);
    ~WeiXinCardViewController() override;

    int nType() const { return m_type; }
    QString strUserID() const { return m_userId; }
    QUrl urlLocation() const { return m_url; }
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
    void upload(const QString &path);

    int m_type = 0;
    QString m_userId;
    QUrl m_url;
    ContentWebView *m_web = nullptr;
    Button *m_return = nullptr;
    QPointer<CardPhotoPicker> m_photoPicker;
    std::unique_ptr<QTemporaryDir> m_photos;
};

} // namespace kerav
