/*
 * Lets one test body run unchanged against either backend. The constructor sets up the one named
 * by kind, and from then on park() hides which object holds the terminals, so zk() and sb() work
 * the same way for both. A test adds its rows with addBackendRows(), passes the row's kind to the
 * constructor and checks started() before anything else. The controls are then pointed at the same
 * addresses, while zk() and sb() reach the terminal's state directly.
 */
#pragma once

// The two ways tests reach played terminals: the emulator over real sockets on loopback,
// or the in-process links. Both hold the terminals in a TerminalPark the test can inspect.
// The emulator may also be told how its ZK terminals shape their replies: the transport
// and the way packets are written (replyShapes()).
#include "emulator.h"
#include "platform/terminal/simulatedlinks.h"
#include "platform/terminal/terminalmodel.h"
#include "platform/terminal/terminaloptions.h"

#include <QTest>

#include <memory>

struct TerminalAddress {
    QString address;
    int port;
};

class TerminalBackend
{
public:
    // kind: "simulated", "emulator" or one of replyShapes().
    TerminalBackend(const QByteArray& kind, const QList<TerminalAddress>& zk,
                    const QList<TerminalAddress>& sb)
    {
        if (kind != "simulated") {
            m_emulator = std::make_unique<yt::emulator::Emulator>();
            yt::emulator::EmulatorConfig config;
            for (const auto& t : zk)
                config.zk.append({t.address, t.port});
            for (const auto& t : sb)
                config.smackbio.append({t.address, t.port});
            QString error;
            m_started = m_emulator->start(config, &error);
            if (!m_started)
                qWarning("emulator: %s", qPrintable(error));
            // A failed call leaves m_started false and the remaining terminals are passed over, so
            // started() speaks for the whole setup. With kind "emulator" no shape is set.
            for (const auto& t : zk)
                if (m_started && kind != "emulator")
                    m_started = m_emulator->setFaults({t.address, t.port}, shapeFaults(kind), &error);
        } else {
            m_park = std::make_unique<yt::terminal::TerminalPark>();
            for (const auto& t : zk)
                m_park->add(yt::terminal::TerminalPark::Kind::Zk, t.address, t.port);
            for (const auto& t : sb)
                m_park->add(yt::terminal::TerminalPark::Kind::Sb, t.address, t.port);
            yt::terminal::installSimulatedPark(m_park.get());
            m_started = true;
        }
    }
    ~TerminalBackend()
    {
        // This body runs before m_park is destroyed, so the links are given null while the park
        // still exists.
        if (m_park)
            yt::terminal::installSimulatedPark(nullptr);
    }

    bool started() const { return m_started; }
    yt::emulator::Emulator* emulator() { return m_emulator.get(); }
    yt::terminal::TerminalPark& park() { return m_emulator ? m_emulator->park() : *m_park; }

    void setFaults(const TerminalAddress& t, const yt::terminal::TerminalFaults& faults)
    {
        if (m_emulator) {
            QString error;
            QVERIFY2(m_emulator->setFaults({t.address, t.port}, faults, &error), qPrintable(error));
        } else {
            park().with(t.address, t.port,
                        [&](yt::terminal::TerminalPark::Terminal* terminal) { terminal->faults = faults; });
        }
    }

    // Gives f the terminal's state inside park().with(). The auto return type drops references, so
    // a lambda that returns s.events hands the test a copy.
    template <class F> auto zk(const TerminalAddress& t, F&& f)
    {
        return park().with(t.address, t.port,
                           [&](yt::terminal::TerminalPark::Terminal* terminal) { return f(terminal->zk); });
    }
    template <class F> auto sb(const TerminalAddress& t, F&& f)
    {
        return park().with(t.address, t.port,
                           [&](yt::terminal::TerminalPark::Terminal* terminal) { return f(terminal->sb); });
    }

    static yt::terminal::TerminalOptions testOptions()
    {
        yt::terminal::TerminalOptions o;
        o.callTimeoutMs = 1500;
        o.retryConnectTimeoutMs = 400;
        return o;
    }

    static QList<QByteArray> kinds() { return {"emulator", "simulated"}; }

    // The shapes of replies a client meets from ZK terminals, and the in-process links.
    static QList<QByteArray> replyShapes()
    {
        // shapeFaults() searches these names for words, so a renamed row can change what is
        // tested.
        return {"tcp, a write per packet", "tcp, bunched", "tcp, in pieces", "tcp, direct data", "udp",
                "udp, direct data",        "simulated"};
    }

    static void addBackendRows(const QList<QByteArray>& backends = kinds())
    {
        QTest::addColumn<QByteArray>("backend");
        for (const QByteArray& kind : backends)
            QTest::newRow(kind.constData()) << kind;
    }

private:
    static yt::terminal::TerminalFaults shapeFaults(const QByteArray& shape)
    {
        using W = yt::terminal::TerminalFaults::TcpWrites;
        // For example "udp, direct data" gives udpOnly and directData with PacketPerWrite, and
        // "tcp, in pieces" gives Pieces with both flags false.
        yt::terminal::TerminalFaults f;
        f.udpOnly = shape.startsWith("udp");
        f.tcpWrites = shape.contains("bunched")  ? W::Bunched
                      : shape.contains("pieces") ? W::Pieces
                                                 : W::PacketPerWrite;
        f.directData = shape.contains("direct data");
        return f;
    }

    // The constructor fills exactly one of the two pointers; park() and the destructor tell the
    // backends apart by that.
    std::unique_ptr<yt::emulator::Emulator> m_emulator;
    std::unique_ptr<yt::terminal::TerminalPark> m_park;
    bool m_started = false;
};
