#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <memory>

namespace kerav {

class ActivityIndicatorView;
class Button;
class ImageView;
class PhotoPageView;
class PhotoPagerDataSource;
class ScrollView;

// The full-screen photo viewer: one zoomable page per picture, swiped
// sideways, with at most three pages built at a time (the current one and
// its neighbours). A single tap closes it, a double tap zooms, a long press
// offers to save the picture to the photo library.
class PhotoPagerViewController : public ViewController
{
    Q_OBJECT
public:
    PhotoPagerViewController(std::shared_ptr<PhotoPagerDataSource> dataSource, qsizetype startWithIndex,
                             QWidget *parent = nullptr);
    ~PhotoPagerViewController() override;

    // Set right after creation, before the view is built. The number
    // button brings the toolbar with it.
    bool bShowToolBarBtn() const { return m_bShowToolBarBtn; }
    void setBShowToolBarBtn(bool show) { m_bShowToolBarBtn = show; }
    bool bShowImageNumBarBtn() const { return m_bShowImageNumBarBtn; }
    void setBShowImageNumBarBtn(bool show) { m_bShowImageNumBarBtn = show; }
    // The caller's picture records; kept, not read.
    QVariantList aryImageVo() const { return m_aryImageVo; }
    void setAryImageVo(const QVariantList &records) { m_aryImageVo = records; }

    void setCurrentIndex(qint64 index);
    qint64 currentIndex() const { return currentIndex_; }
    qint64 photoCount() const { return photoCount_; }

    // The page of a slot, or null while the slot is empty.
    PhotoPageView *pageAt(qint64 index) const;
    // Number of pages built.
    int loadedPageCount() const;

    ScrollView *scrollView() const { return scrollView_; }
    QWidget *toolbar() const { return toolbar_; }
    Button *btnImageNum() const { return m_btnImageNum; }
    Button *btnForward() const { return m_btnForward; }
    Button *btnShare() const { return m_btnShare; }

    // YES hides the waiting picture and the spinner.
    void isHideActivity(bool hide);

    // Closes the viewer, pushed or presented.
    void toggleChromeDisplay();
    // Offers "保存图片" for the page with the tag.
    void popupActionSheet(PhotoPageView *page);
    // Saves the picture of the page with the tag (index + 1000).
    void saveImageOfPageWithTag(int tag);

signals:
    void closeRequested();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool m_bShowToolBarBtn = false;
    bool m_bShowImageNumBarBtn = false;
    QVariantList m_aryImageVo;

    void loadPage(qint64 index);
    void unloadPage(qint64 index);
    QRectF pageFrame(qint64 index) const;
    void updateContentSize();
    void scrollToIndex(qint64 index);
    void scrollViewDidScroll();
    void forwardOrShareImage();
    void updateCounter(qint64 index);

    std::shared_ptr<PhotoPagerDataSource> dataSource_;
    ScrollView *scrollView_ = nullptr;
    QWidget *toolbar_ = nullptr;
    qsizetype startWithIndex_ = 0;
    qint64 currentIndex_ = 0;
    qint64 photoCount_ = 0;
    QList<QPointer<PhotoPageView>> photoViews_;
    Button *m_btnForward = nullptr;
    Button *m_btnShare = nullptr;
    Button *m_btnImageNum = nullptr;
    ActivityIndicatorView *m_activity = nullptr;
    ImageView *m_imgViewWaiting = nullptr;
};

} // namespace kerav
