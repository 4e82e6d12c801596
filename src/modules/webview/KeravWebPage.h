#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

class QWebEngineProfile;

namespace kerav {

// The page of every web view of the app. It lives in a private, in-memory
// web profile, so pages never see the app's login cookies (a page handed
// cookies gets a profile of its own), and it
// follows only http and https addresses; the one local file a file viewer
// shows may be allowed by the viewer.
class KeravWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit KeravWebPage(QObject *parent = nullptr);
    // A page in another profile, such as a view's own.
    KeravWebPage(QWebEngineProfile *profile, QObject *parent);

    // The shared private profile (off the record: nothing is kept on disk).
    static QWebEngineProfile *profile();
    // A new private profile with the shared one's settings, for a page whose
    // cookies no other page may see.
    static QWebEngineProfile *newPrivateProfile(QObject *parent);

    // Lets the page show this local file (and nothing else local).
    void setAllowedLocalFile(const QUrl &url) { m_localFile = url; }
    QUrl allowedLocalFile() const { return m_localFile; }

    // Shows only the content the app sets: page scripts are off, nothing
    // but that first load is followed, and a clicked link is handed out
    // through linkClicked instead of loading.
    void setContentOnly(bool contentOnly);
    bool contentOnly() const { return m_contentOnly; }

    // Asked first about every main-frame navigation; false refuses it.
    void setNavigationFilter(std::function<bool(const QUrl &, int type)> filter)
    {
        m_filter = std::move(filter);
    }

    // Addresses refused so far, newest last.
    QList<QUrl> refusedUrls() const { return m_refused; }

signals:
    void navigationRefused(const QUrl &url);
    void linkClicked(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QUrl m_localFile;
    bool m_contentOnly = false;
    QList<QUrl> m_refused;
    std::function<bool(const QUrl &, int type)> m_filter;
};

} // namespace kerav
