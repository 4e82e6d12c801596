#pragma once

#include "ui/screens/QNavigationViewController.h"

#include <QPointer>
#include <QUrl>

namespace kerav {

class ContentWebView;
class MoviePlayerView;

// One file by its address: mp4, mov, mp3 and caf play in the player, the
// rest loads in a web view. The choice is made once, when the screen loads.
// Only web addresses and the app's own files are opened.
class DocViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit DocViewController(QWidget *parent = nullptr);

    // Set before the screen is shown.
    void setUrlFile(const QUrl &url) { urlFile = url; }
    void setStrDocName(const QString &name) { strDocName = name; }

    // What shows the file: the web view or the player; null when refused.
    ContentWebView *documentView() const { return webViewDoc; }
    MoviePlayerView *playerView() const;

    // Whether the address's path ends as a media file (any case); its
    // query and fragment do not count.
    static bool isMediaAddress(const QUrl &url);
    // Whether the screen opens the address: a web address, or a file in the
    // app's own folders. Anything else leaves the screen empty with a tip.
    static bool mayOpen(const QUrl &url);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QUrl urlFile;
    QString strDocName;
    // 0 turns to portrait and landscape; anything else portrait only.
    int docType = 0;

    ContentWebView *webViewDoc = nullptr;
    QPointer<MoviePlayerView> playerViewController;

    void leavePlayer();
};

} // namespace kerav
