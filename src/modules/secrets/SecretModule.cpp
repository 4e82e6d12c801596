// QtKeychain's side of the secret store, loaded with the first secret.
#include "platform/SecretEntry.h"

#include <QObject>

#include <qt6keychain/keychain.h>

#include <type_traits>

namespace {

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
