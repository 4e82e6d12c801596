#include "platform/SecretStore.h"

#include "platform/AppConfig.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QtGlobal>

#include <gcrypt.h>
#include <qt6keychain/keychain.h>

namespace kerav {

namespace {

// libgcrypt sets itself up on its first call, unguarded: two threads that
// make that first call together (the secret service's session here, a
// library of a module loaded on a worker, such as FFmpeg's libssh) can see it
// half done and stop the process ("called in non-operational state"). It is
// done once here, when the code loads, before any thread of ours runs.
void setUpGcrypt()
{
    gcry_check_version(nullptr);
}
Q_CONSTRUCTOR_FUNCTION(setUpGcrypt)

// Jobs belong to the main thread, where the secret service's answers arrive.
void onMainThread(std::function<void()> fn)
{
    if (Dispatch::isMainThread())
        fn();
    else
        Dispatch::main(std::move(fn));
}

template <class Job> Job *newJob(const QString &key)
{
    auto *job = new Job(SecretStore::service());
    job->setAutoDelete(true);
    // A secret never falls back to a plain file.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

QString SecretStore::service()
{
    return AppConfig::string(QStringLiteral("secrets/service"), QStringLiteral("Kerav"));
}

void SecretStore::writeSecret(const QString &key, const QString &secret, WriteDone done)
{
    onMainThread([key, secret, done = std::move(done)] {
        auto *job = newJob<QKeychain::WritePasswordJob>(key);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, job, [key, done](QKeychain::Job *finished) {
            const bool ok = finished->error() == QKeychain::NoError;
            if (!ok)
                qCWarning(lcPlatform) << "secret store: cannot keep" << key << "-" << finished->errorString();
            if (done)
                done(ok, ok ? QString() : finished->errorString());
        });
        job->start();
    });
}

void SecretStore::readSecret(const QString &key, ReadDone done)
{
    onMainThread([key, done = std::move(done)] {
        auto *job = newJob<QKeychain::ReadPasswordJob>(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [key, done](QKeychain::Job *finished) {
            std::optional<QString> secret;
            if (finished->error() == QKeychain::NoError)
                secret = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            else if (finished->error() != QKeychain::EntryNotFound)
                qCWarning(lcPlatform) << "secret store: cannot read" << key << "-" << finished->errorString();
            if (done)
                done(secret);
        });
        job->start();
    });
}

void SecretStore::deleteSecret(const QString &key, WriteDone done)
{
    onMainThread([key, done = std::move(done)] {
        auto *job = newJob<QKeychain::DeletePasswordJob>(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [key, done](QKeychain::Job *finished) {
            const bool ok =
                finished->error() == QKeychain::NoError || finished->error() == QKeychain::EntryNotFound;
            if (!ok)
                qCWarning(lcPlatform)
                    << "secret store: cannot delete" << key << "-" << finished->errorString();
            if (done)
                done(ok, ok ? QString() : finished->errorString());
        });
        job->start();
    });
}

} // namespace kerav
