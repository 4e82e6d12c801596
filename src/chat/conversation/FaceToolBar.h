#pragma once

#include "core/audio/VoiceConverter.h"
#include "ui/views/GrowingTextView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>

class QTimer;
class QWidget;

namespace kerav {

class AudioRecorder;
class AudioTipView;
class Button;
class FaceToolBarDelegate;
class HoldButton;
class ImageView;
class ScrollView;
class ToolView;

// The conversation's input bar: a growing text box, the face panel, the more
// panel (photo, camera) and the voice mode with its hold-to-talk button. It
// follows the keyboard, raises itself above an open panel and reports each
// move of its top edge. Its views live in the holding view it is given.
class FaceToolBar : public QObject, public GrowingTextViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kBarHeight = 45;
    static constexpr double kPanelHeight = 216;
    static constexpr int kPhotoTag = 5001;
    static constexpr int kCameraTag = 5002;
    static constexpr double kMaxSeconds = VoiceConverter::kMaxRecordSeconds;

    FaceToolBar(const QRectF &rect, QWidget *superView);
    ~FaceToolBar() override;

    ImageView *toolBar = nullptr;
    GrowingTextView *textView = nullptr;
    Button *btnFacial = nullptr;
    Button *btnMore = nullptr;
    Button *btnAudio = nullptr;
    HoldButton *btnRecord = nullptr;
    QWidget *viewContainer = nullptr;
    ToolView *scrollViewFacial = nullptr;
    ScrollView *scrollViewMore = nullptr;
    Button *btnSenderFacial = nullptr;
    bool keyboardIsShow = false;
    bool bBottomShow = false;
    bool bTouchFunctionButton = false;
    QPointer<QWidget> theSuperView;
    QRectF rcSuperView;
    FaceToolBarDelegate *delegateFaceToolBar = nullptr;

    // Recording.
    std::unique_ptr<AudioRecorder> recorder;
    QString strCurrPath;
    bool bRecording = false;
    AudioTipView *audioTipView = nullptr;
    QTimer *timerAudio = nullptr;

    // Where bar and panel area go (the end of any running animation).
    QRectF toolBarFrame() const { return m_barFrame; }
    QRectF containerFrame() const { return m_containerFrame; }

    void dismissKeyBoard();
    void clickMoreButton(Button *button);
    void clickMore(Button *button);
    void sendAction();
    void selectFace(Button *button);
    void changeChatViewHeight();

    void recordStart();
    void recordStop();
    void recordCancel();
    void dragExit();
    void dragEnter();
    void tackleRecordFinished();
    void timerAudioSignal();
    void updateAudioSignal(qint64 state);

    // The growing text box.
    void willChangeHeight(GrowingTextView *view, double height) override;
    void didChange(GrowingTextView *view) override;
    bool shouldReturn(GrowingTextView *view) override;

private:
    void buildBar();
    void buildPanels();
    void keyboardWillShow(int keyboardHeight, int durationMs);
    void keyboardWillHide();
    void placeBar(const QRectF &frame, int ms);
    void placeContainer(const QRectF &frame, int ms);
    void layoutBarContent();
    void setFaceButtonPictures(bool keyboard);
    void setVoiceButtonPictures(bool keyboard);
    void setVoiceMode(bool voice);
    void handOverText();
    void removeClipFiles() const;

    QRectF m_barFrame;
    QRectF m_containerFrame;
    double m_textHeight = 34;
};

} // namespace kerav
