// Fetching a large stored log from one played ZK terminal over loopback, as the passage
// engines do: connect, load (disable, buffered read, enable), fetch every record, clear.
// Prints figures; asserts nothing about time.
#include "emulator.h"
#include "platform/terminal/czkem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace yt::terminal;

namespace
{

struct Round {
    double connectMs, loadMs, fetchMs, clearMs;
    int records;
};

// The emulator must already be playing a ZK terminal at this address on port 4370. Each phase is
// timed separately by restarting the same clock.
Round runOnce(yt::emulator::Emulator& emulator, const QString& address, int records, bool udp)
{
    // The log is rebuilt every round because the round ends by clearing it. Record 7, for example,
    // becomes user 100007 at 12:07:07.
    emulator.park().with(address, 4370, [&](TerminalPark::Terminal* t) {
        t->zk.log.clear();
        for (int i = 0; i < records; ++i)
            t->zk.present(QString::number(100000 + i), 1, i % 2, {2026, 12, 21, 11 + i % 3, i % 60, i % 59});
    });
    // The transport is chosen on the terminal's side before connecting; the client is set up the
    // same way for both.
    TerminalFaults faults;
    faults.udpOnly = udp;
    QString error;
    emulator.setFaults({address, 4370}, faults, &error);

    TerminalOptions options;
    options.callTimeoutMs = 5000;
    CZKEM zk(options);
    Round r{};
    QElapsedTimer clock;
    clock.start();
    // A failed step ends the round, with the figures not yet measured left at zero.
    if (!zk.ConnectNetwork(address, 4370)) {
        std::fprintf(stderr, "connect failed\n");
        return r;
    }
    r.connectMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    if (!zk.LoadAttLog(1)) {
        std::fprintf(stderr, "load failed\n");
        return r;
    }
    r.loadMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    QString user;
    int verify, inOut, y, mo, d, h, mi, s, w;
    // Counts what really arrived, not what was asked for, so the printed rate rests on fetched
    // records.
    while (zk.NextAttRecordStr(1, user, verify, inOut, y, mo, d, h, mi, s, w))
        ++r.records;
    r.fetchMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    zk.ClearAttLog(1);
    r.clearMs = clock.nsecsElapsed() / 1e6;
    return r;
}

// Takes a copy of the rounds because it sorts them. The list must not be empty, since the middle
// element is read unconditionally.
void report(const char* transport, QList<Round> rounds)
{
    std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) {
        return a.connectMs + a.loadMs + a.fetchMs + a.clearMs <
               b.connectMs + b.loadMs + b.fetchMs + b.clearMs;
    });
    // Of five rounds this is the third fastest by total time. All printed figures come from that
    // one round, so the phases add up to the total; they are not medians of each phase.
    const Round& m = rounds[rounds.size() / 2];
    const double total = m.connectMs + m.loadMs + m.fetchMs + m.clearMs;
    std::printf("%-4s median of %lld rounds: %d records; connect %.1f ms, load %.1f ms, fetch %.1f ms, "
                "clear %.1f ms; total %.1f ms (%.0f records/s)\n",
                transport, qlonglong(rounds.size()), m.records, m.connectMs, m.loadMs, m.fetchMs, m.clearMs,
                total, m.records / (total / 1000.0));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
    const QString address = QStringLiteral("127.0.34.2");
    yt::emulator::Emulator emulator;
    yt::emulator::EmulatorConfig config;
    // Address and port must match those runOnce connects to.
    config.zk.append({address, 4370});
    QString error;
    if (!emulator.start(config, &error)) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(error));
        return 1;
    }
    for (const bool udp : {false, true}) {
        QList<Round> rounds;
        for (int i = 0; i < 5; ++i)
            rounds.append(runOnce(emulator, address, records, udp));
        report(udp ? "UDP" : "TCP", rounds);
    }
    return 0;
}
