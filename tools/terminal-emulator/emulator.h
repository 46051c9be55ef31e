#pragma once

#include "platform/terminal/socketio.h"
#include "platform/terminal/terminalmodel.h"

#include <QList>
#include <QString>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace yt::emulator
{

class TerminalServer;

struct Endpoint {
    QString address;
    int port = 0;
    static std::optional<Endpoint> parse(const QString& text); // "127.0.0.2:4370"
};

struct EmulatorConfig {
    QString statePath;               // empty: state kept in memory only
    QList<Endpoint> zk;              // ZK terminals to play (besides those in the state file)
    QList<Endpoint> smackbio;        // SMACKBIO terminals to play
    std::optional<Endpoint> control; // loopback control port (port 0: any free port)
};

// Plays terminals on loopback: their state, their protocols, their faults and a control
// port that takes commands (README.md). Usable in process by tests or as a program.
class Emulator
{
public:
    Emulator();
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    bool start(const EmulatorConfig& config, QString* error);
    void stop();

    yt::terminal::TerminalPark& park() { return m_park; }
    // The terminal at address (and port; 0 = the first at that address).
    std::optional<Endpoint> find(const QString& address, int port = 0);
    bool setFaults(const Endpoint& terminal, const yt::terminal::TerminalFaults& faults, QString* error);
    // Runs one control command and returns its whole reply.
    QByteArray control(const QByteArray& line);
    int controlPort() const { return m_controlPort; }
    bool save(QString* error);

private:
    bool serve(const Endpoint& e, yt::terminal::TerminalPark::Kind kind, QString* error);
    bool startControl(const Endpoint& e, QString* error);
    void controlLoop();

    yt::terminal::TerminalPark m_park;
    std::list<std::unique_ptr<TerminalServer>> m_servers;
    QString m_statePath;
    std::mutex m_saveMutex;
    yt::terminal::net::Socket m_controlListener;
    std::thread m_controlThread;
    std::atomic<bool> m_controlRunning{false};
    int m_controlPort = 0;
};

} // namespace yt::emulator
