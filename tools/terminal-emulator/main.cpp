/*
 * Runs the emulator as a program, or acts as a client that sends one command to an emulator
 * already running. Options are read up to the first bare word; from there on the arguments form a
 * command, and its presence selects client mode. Server mode blocks the stop signals, starts the
 * emulator, prints a ready line and sleeps until SIGINT or SIGTERM arrives.
 */
#include "emulator.h"

#include "platform/terminal/socketio.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

using namespace yt::emulator;
namespace net = yt::terminal::net;

namespace
{

// Exit code 2 marks a wrong command line, as distinct from 1 for a failure at run time.
int usage()
{
    std::fputs("usage: terminal-emulator [--state FILE] [--zk ADDR:PORT]... [--smackbio ADDR:PORT]...\n"
               "                         [--control 127.0.0.1:PORT]\n"
               "       terminal-emulator --control 127.0.0.1:PORT COMMAND...   (see README.md)\n",
               stderr);
    return 2;
}

int runClient(const Endpoint& control, const QStringList& words)
{
    QString error;
    net::Socket socket =
        net::Socket::connectTcp(control.address, quint16(control.port), net::Deadline(3000), &error);
    if (!socket.valid()) {
        std::fprintf(stderr, "terminal-emulator: %s\n", qPrintable(error));
        return 1;
    }
    // "quit" travels with the command so that the server ends the session right after its reply
    // instead of waiting for its read timeout.
    if (!socket.sendAll(words.join(QLatin1Char(' ')).toUtf8() + "\nquit\n", net::Deadline(3000)))
        return 1;
    net::LineReader reader(1 << 20);
    const auto first = reader.readLine(socket, net::Deadline(5000));
    if (!first)
        return 1;
    std::printf("%s\n", first->constData());
    bool listed = false;
    // A reply of "OK 3" announces three more lines, which are then read and printed. If what
    // follows "OK " is not a number, listed stays false and the status line is the whole output.
    const qlonglong count = first->startsWith("OK ") ? first->mid(3).toLongLong(&listed) : 0;
    for (qlonglong i = 0; listed && i < count; ++i) {
        const auto l = reader.readLine(socket, net::Deadline(5000));
        if (!l)
            return 1;
        std::printf("%s\n", l->constData());
    }
    return first->startsWith("OK") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EmulatorConfig config;
    QStringList command;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--state") && hasValue) {
            config.statePath = args[++i];
        } else if ((a == QLatin1String("--zk") || a == QLatin1String("--smackbio") ||
                    a == QLatin1String("--control")) &&
                   hasValue) {
            const auto e = Endpoint::parse(args[++i]);
            // Port 0 is accepted for the control port alone, where it means a free port; a
            // terminal needs a fixed one.
            if (!e || e->address.isEmpty() || (e->port == 0 && a != QLatin1String("--control")))
                return usage();
            if (a == QLatin1String("--zk"))
                config.zk.append(*e);
            else if (a == QLatin1String("--smackbio"))
                config.smackbio.append(*e);
            else
                config.control = *e;
        } else if (a.startsWith(QLatin1String("--"))) {
            // Also reached by a known option that is last on the line and so has no value.
            return usage();
        } else {
            command = args.mid(i);
            break;
        }
    }
    if (!command.isEmpty())
        return config.control ? runClient(*config.control, command) : usage();

    // Must come before start(): a thread created earlier would not have the mask, and a signal
    // delivered there would kill the process instead of staying pending for sigwait().
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the server threads inherit the mask

    Emulator emulator;
    QString error;
    if (!emulator.start(config, &error)) {
        std::fprintf(stderr, "terminal-emulator: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("terminal-emulator: ready%s\n",
                config.control ? qPrintable(QStringLiteral(", control port %1").arg(emulator.controlPort()))
                               : "");
    // Stdout is buffered when it is a pipe, so without the flush a waiting parent process would
    // not see the ready line.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    emulator.stop();
    return 0;
}
