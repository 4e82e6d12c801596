/*
 * Binds sample users to staff accounts, lets them add and remove jobs, and answers the recognition
 * of document pictures. The state lies in two collections of the store: "brandBindings", with the
 * user's id as the record's id, and "brandJobs", where each job's "users" array tells who has
 * added it. login writes the binding, account reads it back and logout removes it; the job
 * handlers do not look at it. recognise keeps nothing and answers from the request alone.
 */
#include "SampleBrand.h"

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kJobs = QStringLiteral("brandJobs");
const QString kBindings = QStringLiteral("brandBindings");
// A staff number that another sample user has bound already.
const QString kTakenNumber = QStringLiteral("8888");
// Sent back as "repeatUserId" when somebody logs in with the number above.
const QString kTakenBy = QStringLiteral("1002");

QString bodyText(const ActionContext &c, const char *key)
{
    return SampleStore::idText(c.request.json.toObject().value(QLatin1String(key)));
}

// Pages lie on this server: their addresses are made from the host asked.
QString here(const ActionContext &c)
{
    // The Host header may carry a port, which then ends up in the address too. Without the header
    // the loopback address takes its place.
    const QByteArray host = c.request.header("host");
    return QStringLiteral("http://%1/")
        .arg(QString::fromLatin1(host.isEmpty() ? QByteArray("127.0.0.1") : host));
}

// Null while the user has no binding, which callers must check. Otherwise it points at the stored
// record, so login can change the account in place.
QJsonObject *bindingOf(ActionContext &c)
{
    return c.store.find(kBindings, c.user);
}

QString workbenchOf(const ActionContext &c, const QString &account)
{
    return here(c) + QStringLiteral("kvr/kvrWorkBench.htm?empNo=") + account;
}

// The order of the checks decides the answer: empty fields first, then the password, then the
// taken number, so that number is reported only after a right password. Its reply carries another
// user's id in "repeatUserId" and binds nothing, while a login that succeeds has null there.
HttpReply login(ActionContext &c)
{
    const QString number = bodyText(c, "userAccount");
    const QString password = bodyText(c, "userPsw");
    if (number.isEmpty() || password.isEmpty())
        return refusal(QStringLiteral("请输入工号和密码"));
    if (password != brandPassword())
        return refusal(QStringLiteral("工号或密码错误"));
    if (number == kTakenNumber)
        return HttpReply::json(QJsonObject{{QStringLiteral("repeatUserId"), kTakenBy.toLongLong()}});
    // Number 12 becomes account "VM12". A user who is bound already gets the new account in the
    // same record, which keeps it at one binding per user.
    const QString account = QStringLiteral("VM") + number;
    if (QJsonObject *binding = bindingOf(c))
        binding->insert(QStringLiteral("account"), account);
    else
        c.store.records(kBindings).append(
            QJsonObject{{QStringLiteral("id"), c.user}, {QStringLiteral("account"), account}});
    return HttpReply::json(QJsonObject{{QStringLiteral("velmoraAccount"), account},
                                       {QStringLiteral("repeatUserId"), QJsonValue::Null},
                                       {QStringLiteral("redirectUrl"), workbenchOf(c, account)}});
}

// Succeeds for a user without a binding too; there is then nothing to remove.
HttpReply logout(ActionContext &c)
{
    c.store.records(kBindings).removeIf(
        [&c](const QJsonObject &b) { return SampleStore::idText(b.value(QStringLiteral("id"))) == c.user; });
    return HttpReply::json(QJsonObject{});
}

// Having no binding is a normal answer with "result" false, not a refusal as elsewhere.
HttpReply account(ActionContext &c)
{
    const QJsonObject *binding = bindingOf(c);
    if (!binding)
        return HttpReply::json(QJsonObject{{QStringLiteral("result"), false},
                                           {QStringLiteral("msg"), QStringLiteral("未绑定驰悦家账号")}});
    const QString name = binding->value(QStringLiteral("account")).toString();
    return HttpReply::json(QJsonObject{{QStringLiteral("result"), true},
                                       {QStringLiteral("velmoraAccount"), name},
                                       {QStringLiteral("redirectUrl"), workbenchOf(c, name)}});
}

// The flag picks one of two halves: true gives the jobs whose "users" hold the user, false all the
// others. So a job is in exactly one of the two lists, and editJob moves it across.
HttpReply jobs(ActionContext &c, bool mine)
{
    QJsonArray out;
    for (const QJsonObject &job : c.store.records(kJobs)) {
        if (SampleStore::contains(job.value(QStringLiteral("users")), c.user) != mine)
            continue;
        // The reply is built field by field, which keeps the "users" array out of it. The stored
        // page is relative and gets this server's address in front.
        out.append(
            QJsonObject{{QStringLiteral("id"), job.value(QStringLiteral("id"))},
                        {QStringLiteral("sysCode"), job.value(QStringLiteral("sysCode"))},
                        {QStringLiteral("sysDesc"), job.value(QStringLiteral("sysDesc"))},
                        {QStringLiteral("htmlUrl"), here(c) + job.value(QStringLiteral("page")).toString()}});
    }
    return HttpReply::json(out);
}

HttpReply editJob(ActionContext &c, bool add)
{
    const QString id = c.request.plainPath().section(QLatin1Char('/'), -1);
    QJsonObject *job = c.store.find(kJobs, id);
    if (!job)
        return refusal(QStringLiteral("工作不存在"));
    QJsonArray users = job->value(QStringLiteral("users")).toArray();
    const bool has = SampleStore::contains(users, c.user);
    // Equal flags mean there is nothing to do: adding a job the user has, or removing one the user
    // has not. Both are refused, with a text for each case.
    if (add == has)
        return refusal(add ? QStringLiteral("该工作已添加") : QStringLiteral("该工作已移除"));
    if (add) {
        users.append(c.user);
    } else {
        // Runs from the end because removeAt moves the later entries down, and a forward walk
        // would skip the one that moves up. With users 5, 7, 5 and user 5, places 2 and 0 are
        // removed and 7 is left.
        for (qsizetype i = users.size() - 1; i >= 0; --i)
            if (SampleStore::idText(users.at(i)) == c.user)
                users.removeAt(i);
    }
    // The array is a copy, so without this line the job would stay unchanged.
    job->insert(QStringLiteral("users"), users);
    return HttpReply::json(QJsonObject{});
}

// Nothing is read out of the picture; the body just must not be empty. The token has to be 32
// characters long and the timestamp has to end in "000". Failures come back as "status" "fail"
// with a message, not through refusal.
HttpReply recognise(ActionContext &c)
{
    if (c.request.query.queryItemValue(QStringLiteral("accessToken")).size() != 32 ||
        !c.request.query.queryItemValue(QStringLiteral("timestamp")).endsWith(QLatin1String("000")))
        return HttpReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("fail")},
                                           {QStringLiteral("message"), QStringLiteral("签名无效")}});
    if (c.request.body.isEmpty())
        return HttpReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("fail")},
                                           {QStringLiteral("message"), QStringLiteral("没有收到图片")}});
    const QString kind = c.request.plainPath().section(QLatin1Char('/'), -1);
    // The last path segment names the kind of document. "Vehicle" is tested before "Drive", so a
    // name with both counts as a vehicle licence, and a name with neither as an identity card.
    const QString what = kind.contains(QLatin1String("Vehicle")) ? QStringLiteral("行驶证")
                         : kind.contains(QLatin1String("Drive")) ? QStringLiteral("驾照")
                                                                 : QStringLiteral("身份证");
    return HttpReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                       {QStringLiteral("message"), QStringLiteral("%1识别成功").arg(what)}});
}

} // namespace

// Stands outside the unnamed namespace, so code beyond this file can ask for the password that
// login compares with.
QString brandPassword()
{
    return QStringLiteral("123456");
}

const QHash<QString, SampleAction> &brandActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("brandLogin"), login},
        {QStringLiteral("brandLogout"), logout},
        {QStringLiteral("brandAccount"), account},
        {QStringLiteral("brandMyJobs"), [](ActionContext &c) { return jobs(c, true); }},
        {QStringLiteral("brandOpenJobs"), [](ActionContext &c) { return jobs(c, false); }},
        {QStringLiteral("brandAddJob"), [](ActionContext &c) { return editJob(c, true); }},
        {QStringLiteral("brandRemoveJob"), [](ActionContext &c) { return editJob(c, false); }},
        {QStringLiteral("brandRecognise"), recognise},
    };
    return actions;
}

} // namespace kerav::sample
