#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kerav {
class UserVo;
}

class QWidget;

namespace kerav {
class MediaPlayer;
}

namespace kerav::screens {

// The sample server on a loopback port as the app's REST and chat server;
// started on first use and kept until the program ends.
void useSampleServer();
// Holds the sample server's replies to the path (as "/kvr/mobile/…") back
// for ms milliseconds: a slow server the samples wait for.
void slowReplies(const QString &path, int ms);
// Sample user 1001 signed in under the name; the record can be adjusted.
std::shared_ptr<UserVo> signInSampleUser(const QString &name = QString());
// The sample account's points made points (and moderator points added) by
// rows of the server's ledger, which the points screens read.
void setSamplePoints(double points, double moderatorPoints = 0);
// Puts back what a sample leaves on the device that another would show (the
// unread chat counts, the server's records), so that each sample draws the
// same whatever ran before it. The run calls it before each render.
void resetBetweenSamples();
// Runs the event loop for ms milliseconds: only for what no load marks
// (an animation's step, a timer of the screen's own).
void settle(int ms);
// Runs the event loop until done() holds or ms milliseconds have passed.
void waitFor(const std::function<bool()> &done, int ms);

// What the app is busy with ("2 requests, 1 picture"), empty when idle: a
// request of the request layer in flight, a picture on its way, a web view
// loading or its body not yet measured and laid out (a script asked of it
// unanswered), an animation running in a window, a video's first frame
// being read, and, once nothing else is, a loaded web view that does not
// show its page yet (one colour) or whose frame changed since the last look
// (waited for a few seconds at most).
QString busyWith();
// Runs the event loop until the app is idle and stays so for a few looks (a
// reply's handler may start the next load on a later turn). When it is
// still busy after the cap, says so on stderr, remembers it for the sample's
// findings (stillLoading()) and returns false.
bool waitIdle();
// Whether a view draws one colour only: a web body loaded and measured whose
// engine has not handed its frame to the view yet.
bool showsOneColour(QWidget *view);
// Makes the window a still picture whatever the moment: what still moves
// (a turning disk, a scan line, a wait wheel, a blinking cursor) is set to a
// moment of its own, kStillAtMs into a running animation.
inline constexpr int kStillAtMs = 330;
void holdStill(QWidget *window);
// Plays a clip until a frame of it is up, pauses it with pause, and holds
// it at its start: the same frame however many went by meanwhile.
void holdClipStart(MediaPlayer *player, const std::function<void()> &pause);
// For a sample that shows the app busy on purpose (a draw awaited): it is
// drawn as it is once its ready() returns, not after the app is idle. Reset
// for each sample.
void drawAsItIs();
bool drawsAsItIs();
void clearDrawAsItIs();
// The cap of waitIdle(), in seconds.
void setIdleCap(int seconds);
int idleCap();
// "still loading after N s: …" of the last waitIdle() that gave up since
// the last clear; empty when none did.
QString stillLoading();
void clearStillLoading();

} // namespace kerav::screens
