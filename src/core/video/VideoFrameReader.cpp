#include "core/video/VideoFrameReader.h"

#include "core/video/VideoFrameEntry.h"
#include "platform/LoadableModule.h"
#include "platform/picker/MediaPickerView.h"

namespace kerav {

namespace {

// The picker's video tiles show their clips' first frames.
[[maybe_unused]] const bool g_pickerFrames = [] {
    MediaPickerView::setVideoFrames([](const QString &file, const QSize &fitInto) {
        return VideoFrameReader::frameAt(file, 0, fitInto);
    });
    return true;
}();

} // namespace

QImage VideoFrameReader::frameAt(const QString &source, double seconds, const QSize &maxSize)
{
    if (source.isEmpty())
        return {};
    // FFmpeg and its codecs load with the module, on the first picture.
    static auto *const decode = LoadableModule::function<KeravVideoFrameAt>(
        QStringLiteral("kerav_videoframes"), KERAV_VIDEO_FRAME_AT);
    return decode ? decode(source, seconds, maxSize) : QImage();
}

} // namespace kerav
