#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kerav {

// Secrets (passwords) in the system's secret service through QtKeychain,
// under the service named by the setting "secrets/service" and a key of the
// caller's. Nothing is ever kept elsewhere: when no secret service can be
// reached the operation fails and the log says why. Every answer comes once,
// later, on the main thread; operations run in the order they were asked.
class SecretStore
{
public:
    SecretStore() = delete;

    using WriteDone = std::function<void(bool ok, const QString &error)>;
    // The secret; nullopt when there is none or the store cannot be read.
    using ReadDone = std::function<void(const std::optional<QString> &secret)>;

    static void writeSecret(const QString &key, const QString &secret, WriteDone done = {});
    static void readSecret(const QString &key, ReadDone done);
    // Succeeds also when there was no such secret.
    static void deleteSecret(const QString &key, WriteDone done = {});

    static QString service();
};

} // namespace kerav
