#include "cardholders/terminalcheck.h"

#include "cardholders/terminalrules.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::cardholders
{

ConnectionTest::Outcome ConnectionTest::toggle(const TerminalRow& row)
{
    // The stored state decides, not the row: while a link is open, the call closes it even if
    // another row has become current.
    if (m_connected) {
        m_zk.CommitMachineData(m_machine);
        m_zk.EnableMachine(m_machine, true);
        m_zk.CloseConnection();
        // A SMACKBIO test holds its link on the SMACKBIO control; close that one too.
        if (m_throughSmackBio)
            m_smackBio.CloseLink();
        m_connected = false;
        m_throughSmackBio = false;
        return Outcome::Closed;
    }
    m_connected = connect(row);
    if (!m_connected) {
        int code = 0;
        m_zk.ReadLastErrorCode(code);
        return Outcome::Failed;
    }
    return Outcome::Connected;
}

bool ConnectionTest::connect(const TerminalRow& row)
{
    m_machine = kZkPort;
    if (isSerialAddress(row.address)) {
        const std::optional<int> port = serialPortOf(row.address);
        if (!port)
            return false; // "COM" without a port digit names no port
        m_zk.setCommPort(*port);
        return m_zk.ConnectComPort(*port, m_machine, NewTerminalDefaults::baudRate);
    }
    m_zk.EnableMachine(m_machine, true);
    bool ok = false;
    // A brand that matches neither branch leaves ok false, and toggle() reports Failed.
    if (isZkBrand(row.brand)) {
        ok = m_zk.ConnectNetwork(row.address, kZkPort);
    } else if (row.brand == kBrandSmackBio) {
        // toInt() returns 0 for text it cannot read, so the flag is what tells a bad port apart;
        // OpenLink() is then not called.
        bool numeric = false;
        const int port = row.port.trimmed().toInt(&numeric);
        ok = numeric && m_smackBio.OpenLink(row.number, row.address, port, 0);
        m_throughSmackBio = ok;
    }
    m_machine = 1;
    return ok;
}

AdministratorRemoval::Outcome AdministratorRemoval::run(const TerminalRow& row, int smackBioPort)
{
    if (row.name.isEmpty())
        return Outcome::NotAttempted;
    if (isZkBrand(row.brand))
        return onZk(row);
    if (row.brand == kBrandSmackBio)
        return onSmackBio(row, smackBioPort);
    return Outcome::NotAttempted;
}

AdministratorRemoval::Outcome AdministratorRemoval::onZk(const TerminalRow& row)
{
    if (!m_zk.ConnectNetwork(row.address, kZkPort))
        return Outcome::NoLink;
    const int m = row.machine;
    if (!m_zk.LoadUserList(m) || !m_zk.LoadTemplates(m))
        return Outcome::Failed;
    QString user, name, password;
    int privilege = 0;
    bool enabled = true;
    bool allWritten = true;
    // The write stands left of &&, so it runs even after an earlier failure. If the second of
    // three users is refused, the third is still written and the result is Failed. Name, password
    // and enabled state go back as they were read.
    while (m_zk.NextUserInfo(m, user, name, password, privilege, enabled))
        allWritten = m_zk.WriteUserInfo(m, user, name, password, 0, enabled) && allWritten;
    return allWritten ? Outcome::Done : Outcome::Failed;
}

AdministratorRemoval::Outcome AdministratorRemoval::onSmackBio(const TerminalRow& row, int port)
{
    m_smackBio.CloseLink();
    if (!m_smackBio.OpenLink(row.number, row.address, port, 0))
        return Outcome::NoLink;
    const int m = row.machine;
    if (!m_smackBio.LoadUserIds(m))
        return Outcome::Failed;
    int user = 0, enrollMachine = 0, backup = 0, privilege = 0, enabled = 0;
    bool allWritten = true;
    while (m_smackBio.NextUserId(m, user, enrollMachine, backup, privilege, enabled))
        allWritten = m_smackBio.SetUserPrivilege(m, user, enrollMachine, backup, 0) && allWritten;
    return allWritten ? Outcome::Done : Outcome::Failed;
}

} // namespace yt::cardholders
