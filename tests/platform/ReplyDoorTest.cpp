// The door over a transfer that has more waiting than its bound allows: it
// takes no more than one byte past the bound, whatever has arrived.
#include "platform/ReplyDoor.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kerav;

namespace {

// A transfer whose body arrives when the test says, all of it waiting to be
// read at once; it remembers the largest read asked of it.
class HeldReply : public NetworkBackend::Reply
{
public:
    // Hooks are added to a list, so a later listener does not displace an earlier one.
    void listen(const Hooks &hooks) override { m_hooks.push_back(hooks); }
    void abort() override { m_aborted = true; }
    // Only abort ends this transfer. Running, finished, open and error all follow from the one
    // flag, so they cannot contradict each other.
    bool isRunning() const override { return !m_aborted; }
    bool isFinished() const override { return m_aborted; }
    void allowRedirect() override {}
    bool isOpen() const override { return !m_aborted; }
    int error() const override { return m_aborted ? int(NetReply::OperationCanceledError) : 0; }
    QString errorString() const override { return QString(); }
    int status() const override { return 200; }
    QByteArray rawHeader(const QByteArray &) const override { return QByteArray(); }
    QUrl url() const override { return QUrl(QStringLiteral("http://127.0.0.1:9/body")); }

    void arrive(qint64 bytes)
    {
        // The bytes are added before any hook is called, so the first listener already finds the
        // whole arrival waiting.
        m_waiting += QByteArray(bytes, 'x');
        for (const Hooks &hooks : m_hooks)
            if (hooks.readyRead)
                hooks.readyRead();
    }
    qint64 largestRead() const { return m_largestRead; }
    qint64 readInAll() const { return m_readInAll; }
    bool aborted() const { return m_aborted; }

private:
    QByteArray read(qint64 maxSize) override
    {
        // Records the size asked for, not the size given, so a read that is too large shows even
        // when few bytes are waiting.
        m_largestRead = std::max(m_largestRead, maxSize);
        const QByteArray out = m_waiting.left(maxSize);
        m_waiting.remove(0, out.size());
        m_readInAll += out.size();
        return out;
    }
    // After an abort nothing counts as available, even if bytes remain in the buffer.
    qint64 bytesAvailable() const override { return m_aborted ? 0 : m_waiting.size(); }

    std::vector<Hooks> m_hooks;
    QByteArray m_waiting;
    qint64 m_largestRead = 0;
    qint64 m_readInAll = 0;
    bool m_aborted = false;
};

class HeldClient : public NetworkBackend::Client
{
public:
    // Takes the address of the backend's pointer, through which each send reports the reply it
    // made.
    explicit HeldClient(HeldReply **last) : m_last(last) {}
    void setTransferTimeout(int) override {}
    void setCookieStore(std::function<NetworkBackend::CookieStore *()>) override {}

private:
    // The new reply goes to the caller and is also noted for the test, which needs it to make
    // bytes arrive. A later send overwrites the note.
    NetworkBackend::Reply *send(const NetworkBackend::Request &) override { return *m_last = new HeldReply; }

    HeldReply **m_last;
};

class HeldBackend : public NetworkBackend
{
public:
    Client *createClient() override { return new HeldClient(&last); }
    // The transfers under test use neither cookies nor a disk cache, so both are null.
    CookieStore *createCookieStore() override { return nullptr; }
    DiskCache *createDiskCache(std::function<void(const QString &)>) override { return nullptr; }
    QList<InterfaceAddress> interfaceAddresses() override { return {}; }

    HeldReply *last = nullptr;
};

} // namespace

TEST(ReplyDoor, TakesNoMoreThanOneBytePastItsBoundWhateverHasArrived)
{
    HeldBackend backend;
    // The loader refers to a backend on the stack, so it has to be cleared before the test
    // returns.
    NetworkModule::setLoader([&backend] { return &backend; });
    // The bound itself is allowed and one byte more is not: 600 + 400 = 1000 passes, 600 + 401 =
    // 1001 is too large. In the second case the first arrival fills the bound exactly, so only the
    // one extra byte may be taken from the 1048576 that follow.
    const struct
    {
        const char *name;
        qint64 bound;
        std::vector<qint64> arrivals;
        bool tooLarge;
    } cases[] = {
        {"all at once, far past the bound", 1000, {4 << 20}, true},
        {"to the bound, then far past it", 1000, {1000, 1 << 20}, true},
        {"one byte past the bound", 1000, {600, 401}, true},
        {"within the bound", 1000, {600, 400}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NetAccessManager manager;
        NetReply *reply = manager.get(NetRequest(QUrl(QStringLiteral("http://127.0.0.1:9/body"))));
        HeldReply *held = backend.last;
        ASSERT_NE(held, nullptr);
        // With a deadline of forever, only the size can end the watch. It returns a function that
        // is called after the arrivals to get the verdict.
        const auto passed = ReplyDoor{c.bound, QDeadlineTimer::Forever}.watch(reply);
        qint64 asked = 0;
        for (const qint64 bytes : c.arrivals) {
            held->arrive(bytes);
            asked += bytes;
            // Never a read larger than what is left to one byte past the bound.
            EXPECT_LE(held->readInAll(), c.bound + 1);
            EXPECT_LE(held->largestRead(), c.bound + 1);
        }
        EXPECT_EQ(held->aborted(), c.tooLarge);
        EXPECT_EQ(passed().tooLarge, c.tooLarge);
        // The byte past the bound only serves to detect the excess and is not handed out: with
        // 1001 bytes arrived, 1000 are returned.
        EXPECT_EQ(ReplyDoor::read(reply).size(), std::min(asked, c.bound));
    }
    NetworkModule::setLoader({});
}
