#pragma once

#include <QString>

#include <functional>

// The entry of the secret store module (QtKeychain over the system's secret
// service), loaded with the first secret: starts a job on the secret `key`
// of `service` (a read, a write of `secret`, or a delete), never falling back
// to a plain file. Called on the main thread; `done` comes once, later, on
// the main thread, with the outcome, the secret read, and the service's
// words for a failure.
#define KERAV_SECRET_JOB "kerav_secret_job_v1"
enum class KeravSecretJobKind { Read, Write, Delete };
enum class KeravSecretOutcome { Done, NotFound, Failed };
using KeravSecretDone =
    std::function<void(KeravSecretOutcome outcome, const QString &secret, const QString &error)>;
using KeravSecretJob = void(KeravSecretJobKind kind, const QString &service, const QString &key,
                            const QString &secret, const KeravSecretDone &done);
