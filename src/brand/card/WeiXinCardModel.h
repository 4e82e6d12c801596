#pragma once

#include "brand/card/WeiXinCardBridge.h"
#include "ui/models/ServerModel.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryDir;

namespace kerav {

// The brand's card page without views: its address, what a navigation
// does, and the photo the page asks for, written into a folder of the
// page's own and uploaded.
class WeiXinCardModel : public ServerModel
{
    Q_OBJECT
public:
    WeiXinCardModel(int nType, const QString &userId, QObject *parent = nullptr);
    ~WeiXinCardModel() override;

    int nType() const { return m_type; }
    QString userId() const { return m_userId; }
    QUrl pageUrl() const { return m_url; }
    static WeiXinCardBridge::Action decide(const QUrl &url, CardBridge::NavigationType type,
                                           const QUrl &current)
    {
        return WeiXinCardBridge::decide(url, type, current);
    }

    // A picked picture: cut, written and uploaded; a picture that cannot be
    // written is told as a tip.
    void photoPicked(const QImage &picture);

signals:
    // The photo is on the server: the script gives the page its address.
    void uploaded(const QString &pageScript);

private:
    int m_type = 0;
    QString m_userId;
    QUrl m_url;
    std::unique_ptr<QTemporaryDir> m_photos;
};

} // namespace kerav
