// The sample server: serves the sample replies of tools/sample-server/data on
// a loopback port so the app can be tried without the company's server.
// scripts/run starts it and points the app at it.
#include "SampleBrand.h"
#include "SampleServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Runs a small local server from start-up to exit: options are checked first, then the sample data
// is loaded, and only a server that has a port goes on to print its addresses and accounts. The
// port file comes last, just before the event loop, so its presence means start-up got that far.
// Later requests reach the terminal through the onRequest callback. The exit code is 2 for a bad
// port and 1 when the data, the listening or the port file fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kerav_sample_server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves Kerav's sample data on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of routes.json."),
                                        QStringLiteral("folder"), QStringLiteral(KERAV_SAMPLE_DATA));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port, 0 for a free one."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port to this file once listening."),
                                            QStringLiteral("file"));
    parser.addOptions({dataOption, portOption, portFileOption});
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options that parsed.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is tested before the cast to quint16, which would wrap: 65536 would become 0 and
    // quietly ask for a free port. Text that is no number leaves portOk false.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kerav_sample_server: bad port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    kerav::sample::SampleServer server{quint16(port)};
    QString error;
    // Loading comes before the port test, so when both fail the data error is the one reported.
    if (!server.load(parser.value(dataOption), &error)) {
        std::fprintf(stderr, "kerav_sample_server: %s\n", qPrintable(error));
        return 1;
    }
    // Port 0 is a valid request, but here it means that no port was obtained; with a free port
    // asked for, port() gives the number really in use.
    if (server.port() == 0) {
        std::fprintf(stderr, "kerav_sample_server: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Paths come decoded from the wire: a line feed or an escape sequence in
    // one must not reach the terminal as such.
    server.onRequest = [](const QString &method, const QString &path, int status) {
        std::printf("sample server: %s %s -> %d%s\n",
                    qPrintable(kerav::sample::SampleServer::printable(method)),
                    qPrintable(kerav::sample::SampleServer::printable(path)), status,
                    status == 404 ? " (no sample reply for this path)" : "");
        // When stdout is a pipe or a file it is buffered in blocks; without the flush a request's
        // line would show up much later.
        std::fflush(stdout);
    };

    std::printf("Sample server on %s (REST base %s)\n", qPrintable(server.baseUrl()),
                qPrintable(server.baseUrl(QStringLiteral("kvr/"))));
    std::printf("Sample account: %s  password: %s\n", qPrintable(server.loginName()),
                qPrintable(server.password()));
    std::printf("Binding 驰悦家: a work number with the password %s\n",
                qPrintable(kerav::sample::brandPassword()));
    std::printf("Registration and password reset take the SMS code 123456\n");
    // Flushed before the port file is written, so whoever waits for that file can already read
    // these lines.
    std::fflush(stdout);

    if (parser.isSet(portFileOption)) {
        // QSaveFile writes to a temporary file and renames it on commit(), so a script polling for
        // the port never reads an empty or half-written file.
        QSaveFile portFile(parser.value(portFileOption));
        // The tests run in order and stop at the first failure. Without a successful commit() an
        // earlier file of that name stays as it was, and the exit code tells the caller not to use
        // it.
        if (!portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(server.port())) < 0 ||
            !portFile.commit()) {
            std::fprintf(stderr, "kerav_sample_server: cannot write %s\n",
                         qPrintable(parser.value(portFileOption)));
            return 1;
        }
    }
    // Requests are served from this event loop; server and its callback live on main's stack and
    // so outlast it.
    return app.exec();
}
