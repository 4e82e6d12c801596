#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kerav {
class UserVo;
}

namespace kerav::screens {

// The sample server on a loopback port as the app's REST and chat server;
// started on first use and kept until the program ends.
void useSampleServer();
// Sample user 1001 signed in under the name; the record can be adjusted.
std::shared_ptr<UserVo> signInSampleUser(const QString &name = QString());
// Runs the event loop for ms milliseconds.
void settle(int ms);
// Runs the event loop until done() holds or ms milliseconds have passed.
void waitFor(const std::function<bool()> &done, int ms);

} // namespace kerav::screens
