/*
 * Runs a set of played terminals in one process. start() fills the park from the state file and
 * the configuration, opens one TerminalServer per terminal in it and then, if asked for, the
 * control port. The park is the shared state: the servers answer from it, and its change listener
 * writes it back to the state file. When a server or the control port cannot be opened, stop()
 * closes what was opened before it. stop() may run more than once, and the destructor calls it
 * too.
 */
#include "emulator.h"

#include "controlcommands.h"
#include "statefile.h"
#include "terminalserver.h"
#include "zkdefaults.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace yt::emulator
{

using namespace yt::terminal;

std::optional<Endpoint> Endpoint::parse(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return Endpoint{text.trimmed(), 0};
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    if (!ok || port < 0 || port > 65535 || colon == 0)
        return std::nullopt;
    return Endpoint{text.left(colon).trimmed(), port};
}

Emulator::Emulator() = default;

Emulator::~Emulator()
{
    stop();
}

bool Emulator::start(const EmulatorConfig& config, QString* error)
{
    m_statePath = config.statePath;
    if (!m_statePath.isEmpty() && !loadState(m_park, m_statePath, error))
        return false;
    for (const Endpoint& e : config.zk)
        m_park.add(TerminalPark::Kind::Zk, e.address, e.port);
    for (const Endpoint& e : config.smackbio)
        m_park.add(TerminalPark::Kind::Sb, e.address, e.port);
    // Collected first, so that the servers start after the walk over the park has ended: each
    // start() calls into the park again.
    QList<std::pair<Endpoint, TerminalPark::Kind>> all;
    m_park.forEach([&](TerminalPark::Terminal& t) {
        all.append({Endpoint{t.address, t.port}, t.kind});
        if (t.kind == TerminalPark::Kind::Zk)
            fillZkDefaults(t.zk, t.address);
    });
    for (const auto& [e, kind] : all)
        if (!serve(e, kind, error)) {
            stop();
            return false;
        }
    if (config.control && !startControl(*config.control, error)) {
        stop();
        return false;
    }
    // Set only now, so that loading and starting do not trigger saves. The first save puts the
    // configured terminals into the file as well.
    if (!m_statePath.isEmpty()) {
        m_park.setChangeListener([this] { save(nullptr); });
        save(nullptr);
    }
    return true;
}

void Emulator::stop()
{
    // The control thread ends first, because its commands work on this object, whose server list
    // is cleared below.
    m_controlRunning = false;
    if (m_controlThread.joinable())
        m_controlThread.join();
    m_controlListener.close();
    for (auto& s : m_servers)
        s->stop();
    m_servers.clear();
    m_park.setChangeListener({});
}

bool Emulator::serve(const Endpoint& e, TerminalPark::Kind kind, QString* error)
{
    auto server = std::make_unique<TerminalServer>(m_park, kind, e.address, e.port);
    QString why;
    if (!server->start(&why)) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(e.address).arg(e.port).arg(why);
        return false;
    }
    m_servers.push_back(std::move(server));
    return true;
}

std::optional<Endpoint> Emulator::find(const QString& address, int port)
{
    std::optional<Endpoint> found;
    m_park.forEach([&](TerminalPark::Terminal& t) {
        if (!found && t.address == address && (port == 0 || t.port == port))
            found = Endpoint{t.address, t.port};
    });
    return found;
}

bool Emulator::setFaults(const Endpoint& terminal, const TerminalFaults& faults, QString* error)
{
    // The park gets the faults first, since sessions read them from there while answering; the
    // server then opens or closes its sockets to match.
    const bool known = m_park.with(terminal.address, terminal.port, [&](TerminalPark::Terminal* t) {
        if (t)
            t->faults = faults;
        return t != nullptr;
    });
    if (!known) {
        if (error)
            *error = QStringLiteral("no terminal at %1:%2").arg(terminal.address).arg(terminal.port);
        return false;
    }
    for (auto& s : m_servers)
        if (s->address() == terminal.address && s->port() == terminal.port)
            return s->setReachable(!faults.unreachable, faults.udpOnly, error);
    return true;
}

QByteArray Emulator::control(const QByteArray& line)
{
    return runControlCommand(*this, line);
}

bool Emulator::save(QString* error)
{
    if (m_statePath.isEmpty())
        return true;
    // Changes can be reported from several connection threads at once; the mutex lets one of them
    // at a time write the file.
    std::scoped_lock lock(m_saveMutex);
    return saveState(m_park, m_statePath, error);
}

bool Emulator::startControl(const Endpoint& e, QString* error)
{
    // Compares the text only, so "localhost" is refused as well.
    if (!e.address.startsWith(QLatin1String("127."))) {
        if (error)
            *error = QStringLiteral("the control port listens on loopback only");
        return false;
    }
    m_controlListener = net::Socket::listenTcp(e.address, quint16(e.port), error);
    if (!m_controlListener.valid())
        return false;
    // With port 0 the system picks a free port; getsockname tells which one, for controlPort().
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(m_controlListener.fd(), reinterpret_cast<sockaddr*>(&bound), &len);
    m_controlPort = ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_controlRunning = true;
    m_controlThread = std::thread([this] { controlLoop(); });
    return true;
}

// Serves one control client at a time. A client that sends no line within 2000 ms is dropped,
// which lets the next one in.
void Emulator::controlLoop()
{
    while (m_controlRunning) {
        net::Socket client = m_controlListener.accept(net::Deadline(100));
        if (!client.valid())
            continue;
        net::LineReader reader(64 * 1024);
        for (;;) {
            const auto line = reader.readLine(client, net::Deadline(2000));
            if (!line || line->trimmed() == "quit")
                break;
            if (line->trimmed().isEmpty())
                continue;
            if (!client.sendAll(control(*line), net::Deadline(2000)))
                break;
        }
    }
}

} // namespace yt::emulator
