// QtKeychain's side of the secret store, loaded with the first secret.
#include "platform/SecretEntry.h"

#include <QObject>

#include <qt6keychain/keychain.h>

#include <gcrypt.h>

#include <type_traits>

namespace {

// libgcrypt sets itself up on its first call, unguarded: the secret
// service's client (libsecret, which QtKeychain loads with the first job)
// calling it on the main thread while a worker loads a module whose library
// sets it up too (FFmpeg's libssh) can see it half done and stop the process
// ("called in non-operational state"). It is done here, as this module
// loads: before the first job, and under the loader's lock, which the other
// library's set-up as its module loads waits for.
void setUpGcrypt()
{
    gcry_check_version(nullptr);
}
Q_CONSTRUCTOR_FUNCTION(setUpGcrypt)

QKeychain::Job *newJob(KeravSecretJobKind kind, const QString &service)
{
    switch (kind) {
    case KeravSecretJobKind::Read:
        return new QKeychain::ReadPasswordJob(service);
    case KeravSecretJobKind::Write:
        return new QKeychain::WritePasswordJob(service);
    case KeravSecretJobKind::Delete:
        return new QKeychain::DeletePasswordJob(service);
    }
    return nullptr;
}

} // namespace

extern "C" Q_DECL_EXPORT void kerav_secret_job_v1(KeravSecretJobKind kind, const QString &service,
                                                  const QString &key, const QString &secret,
                                                  const KeravSecretDone &done)
{
    QKeychain::Job *job = newJob(kind, service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    if (kind == KeravSecretJobKind::Write)
        static_cast<QKeychain::WritePasswordJob *>(job)->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, job, [kind, done](QKeychain::Job *finished) {
        if (finished->error() == QKeychain::NoError) {
            const QString text = kind == KeravSecretJobKind::Read
                                     ? static_cast<QKeychain::ReadPasswordJob *>(finished)->textData()
                                     : QString();
            done(KeravSecretOutcome::Done, text, QString());
        } else if (finished->error() == QKeychain::EntryNotFound) {
            done(KeravSecretOutcome::NotFound, QString(), finished->errorString());
        } else {
            done(KeravSecretOutcome::Failed, QString(), finished->errorString());
        }
    });
    job->start();
}

static_assert(std::is_same_v<decltype(kerav_secret_job_v1), KeravSecretJob>);
