#pragma once

// The decode door's bounds, told of one input: the fuzz target over the door
// and the tests' own run of it ask the same.
#include "platform/ui/ImageDecode.h"

#include <QBuffer>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <ctime>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERAV_DECODE_HEAP_HOOKS 1
#endif
#endif
#if !defined(KERAV_DECODE_HEAP_HOOKS) && defined(__SANITIZE_ADDRESS__)
#define KERAV_DECODE_HEAP_HOOKS 1
#endif
#ifdef KERAV_DECODE_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace kerav::test::decode_oracle {

// What a decode holds besides its picture whatever the picture's size (the
// reader's own buffers, the allocator's books), and besides twice its input
// (a reader that takes it whole).
inline constexpr qint64 kOverhead = qint64(4) << 20;
// The work of a reader between two reads, past the time bound.
inline constexpr qint64 kReadMs = 1000;

// The heap of the thread counted: what it holds now and at the most since
// counting began (the sanitizer's allocator tells each block's size).
struct Heap
{
    qint64 live = 0, peak = 0;
};
inline thread_local Heap *t_counted = nullptr;

#ifdef KERAV_DECODE_HEAP_HOOKS
inline void onMalloc(const volatile void *, size_t size)
{
    if (Heap *heap = t_counted) {
        heap->live += qint64(size);
        heap->peak = std::max(heap->peak, heap->live);
    }
}
inline void onFree(const volatile void *block)
{
    if (Heap *heap = t_counted; heap && block)
        heap->live -= qint64(__sanitizer_get_allocated_size(const_cast<const void *>(block)));
}
inline bool countsHeap()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
}
#else
inline bool countsHeap()
{
    return false;
}
#endif

inline qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Decodes the bytes through the door to be shown at `shown`, and tells the
// bound it broke, or nothing: its heap's peak past the door's charge (none
// for a picture refused), its time past the door's bound, a picture larger
// than the size asked of it or than the bound of pixels.
inline std::string fault(const QByteArray &bytes, QSize shown)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const qint64 declared = ImageDecode::declaredBytes(buffer, shown);
    const qint64 charged = declared >= 0 && declared <= ImageDecode::kMaxDecodeBytes ? declared : 0;
    const bool counted = countsHeap();
    Heap heap;
    t_counted = counted ? &heap : nullptr;
    const qint64 start = threadCpuMs();
    QImage image = ImageDecode::decode(buffer, shown);
    const qint64 took = threadCpuMs() - start;
    const QSize size = image.size();
    image = QImage();
    t_counted = nullptr;
    std::string out;
    if (counted && heap.peak > charged + 2 * bytes.size() + kOverhead)
        out += "took " + std::to_string(heap.peak) + " bytes, charged " + std::to_string(charged) + "; ";
    if (took > ImageDecode::kMaxDecodeMs + kReadMs)
        out += "took " + std::to_string(took) + " ms; ";
    if (qint64(size.width()) * size.height() > ImageDecode::kMaxPixels ||
        ImageDecode::decodedSize(size, shown) != size)
        out += "returned " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + "; ";
    return out;
}

} // namespace kerav::test::decode_oracle
