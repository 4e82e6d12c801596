/*
 * Each operation wraps its caller's callback in one that logs failures and turns the module's
 * outcome into a simpler answer, then gives it to startJob. That moves to the main thread, finds
 * the module's entry and hands the job over. Key, secret and callback travel by value, so nothing
 * of the caller's must outlive the call.
 */
#include "platform/SecretStore.h"

#include "platform/AppConfig.h"
#include "platform/Dispatch.h"
#include "platform/LoadableModule.h"
#include "platform/Log.h"
#include "platform/SecretEntry.h"

namespace kerav {

namespace {

// Jobs belong to the main thread, where the secret service's answers arrive.
void onMainThread(std::function<void()> fn)
{
    // A caller already on the main thread has its job started before its call returns.
    if (Dispatch::isMainThread())
        fn();
    else
        Dispatch::main(std::move(fn));
}

// Starts the job in the secret store module, loaded with the first secret;
// without the module the job fails, later, as the service's would.
void startJob(KeravSecretJobKind kind, const QString &key, const QString &secret, KeravSecretDone done)
{
    onMainThread([kind, key, secret, done = std::move(done)] {
        // Looked up with the first job and kept for the life of the process, a null result
        // included: a module that did not load then is not tried again.
        static auto *const job =
            LoadableModule::function<KeravSecretJob>(QStringLiteral("kerav_secrets"), KERAV_SECRET_JOB);
        if (job) {
            job(kind, SecretStore::service(), key, secret, done);
            return;
        }
        // Posted even though this is the main thread already, so that done never runs inside the
        // caller's own call.
        Dispatch::main([done] {
            done(KeravSecretOutcome::Failed, QString(),
                 QStringLiteral("the secret store module did not load"));
        });
    });
}

} // namespace

QString SecretStore::service()
{
    return AppConfig::string(QStringLiteral("secrets/service"), QStringLiteral("Kerav"));
}

void SecretStore::writeSecret(const QString &key, const QString &secret, WriteDone done)
{
    startJob(
        KeravSecretJobKind::Write, key, secret,
        [key, done = std::move(done)](KeravSecretOutcome outcome, const QString &, const QString &error) {
            // Only Done counts for a write, whereas a delete also accepts NotFound.
            const bool ok = outcome == KeravSecretOutcome::Done;
            if (!ok)
                qCWarning(lcPlatform) << "secret store: cannot keep" << key << "-" << error;
            // The callback may be left out, and calling an empty std::function throws.
            if (done)
                done(ok, ok ? QString() : error);
        });
}

void SecretStore::readSecret(const QString &key, ReadDone done)
{
    startJob(KeravSecretJobKind::Read, key, QString(),
             [key, done = std::move(done)](KeravSecretOutcome outcome, const QString &secret,
                                           const QString &error) {
                 // NotFound is an ordinary answer and is not logged. The caller gets nullopt for
                 // it and for Failed alike, so only the log tells them apart.
                 if (outcome == KeravSecretOutcome::Failed)
                     qCWarning(lcPlatform) << "secret store: cannot read" << key << "-" << error;
                 if (done)
                     done(outcome == KeravSecretOutcome::Done ? std::optional<QString>(secret)
                                                              : std::nullopt);
             });
}

void SecretStore::deleteSecret(const QString &key, WriteDone done)
{
    startJob(
        KeravSecretJobKind::Delete, key, QString(),
        [key, done = std::move(done)](KeravSecretOutcome outcome, const QString &, const QString &error) {
            // NotFound is success here: the secret is absent, as asked.
            const bool ok = outcome != KeravSecretOutcome::Failed;
            if (!ok)
                qCWarning(lcPlatform) << "secret store: cannot delete" << key << "-" << error;
            if (done)
                done(ok, ok ? QString() : error);
        });
}

} // namespace kerav
