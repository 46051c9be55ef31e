#include "platform/terminal/sbxpc.h"

#include "platform/terminal/sblink.h"
#include "platform/terminal/terminallinks.h"

using namespace yt::terminal;

SBXPC::SBXPC() : SBXPC(TerminalOptions::defaults()) {}

SBXPC::SBXPC(const TerminalOptions& options) : m_options(options) {}

SBXPC::~SBXPC()
{
    CloseLink();
}

void SBXPC::setOptions(const TerminalOptions& options)
{
    m_options = options;
}

// The pointer is borrowed from m_links. It becomes invalid when OpenLink runs again for the same
// number or CloseLink runs, so callers use it within one call and do not store it.
SbLink* SBXPC::link(int machine)
{
    const auto it = m_links.find(machine);
    if (it == m_links.end() || !it->second || !it->second->alive())
        return nullptr;
    return it->second.get();
}

bool SBXPC::isLinked(int machine) const
{
    const auto it = m_links.find(machine);
    return it != m_links.end() && it->second && it->second->alive();
}

bool SBXPC::OpenLink(int machine, const QString& address, int port, int reserved)
{
    Q_UNUSED(reserved);
    // Creates an empty slot for a new number. If opening fails the slot stays null, which link()
    // and isLinked() treat as no link.
    auto& slot = m_links[machine];
    // A machine whose last link failed or was lost gets the short limit.
    const bool retry = !slot || !slot->alive();
    // Has to be read before the insert below, or the first attempt would already count as a retry.
    const bool everTried = m_tried.contains(machine);
    // The old session ends before the new one starts, because a terminal that takes a single
    // session would refuse the second.
    if (slot)
        slot->close();
    slot.reset();
    m_tried.insert(machine);
    // With a retry limit of 500 and a call limit of 3000, the first attempt gets 3000 ms and one
    // after a failure or loss gets 500. Reopening a link that is still alive gets 3000 again. qMin
    // keeps a retry from waiting longer than a normal call.
    const int limit = retry && everTried ? qMin(m_options.retryConnectTimeoutMs, m_options.callTimeoutMs)
                                         : m_options.callTimeoutMs;
    QString error;
    slot = openSbLink(address, port, machine, m_options, limit, &error);
    return slot != nullptr;
}

void SBXPC::CloseLink()
{
    for (auto& [machine, l] : m_links)
        if (l)
            l->close();
    m_links.clear();
    // Forgetting the attempts gives the next OpenLink the full limit. Records already loaded stay
    // and can still be walked.
    m_tried.clear();
}

bool SBXPC::SetDoorMode(int machine, int mode)
{
    SbLink* l = link(machine);
    return l && l->setDoorMode(mode);
}

bool SBXPC::LoadLogRecords(int machine)
{
    m_log.clear();
    m_logId = 0;
    m_logPos = 0;
    SbLink* l = link(machine);
    if (!l)
        return false;
    auto log = l->readLogRecords();
    if (!log)
        return false;
    m_log = std::move(log->records);
    m_logId = log->id;
    return !m_log.isEmpty();
}

bool SBXPC::LogRecordPlace(int& logId, int& number) const
{
    if (m_logPos == 0 || m_logPos > m_log.size())
        return false;
    logId = m_logId;
    number = m_log[m_logPos - 1].number;
    return true;
}

bool SBXPC::ConfirmLogRecords(int machine, int logId, int number)
{
    SbLink* l = link(machine);
    return l && l->confirmLogRecords(logId, number);
}

bool SBXPC::NextLogRecord(int machine, int& terminalMachine, int& user, int& enrollMachine, int& verifyMethod,
                          int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    // The records come from the last successful load, whichever machine that was for.
    Q_UNUSED(machine);
    if (m_logPos >= m_log.size())
        return false;
    const SbLogRecord& r = m_log[m_logPos++];
    terminalMachine = r.terminalMachine;
    user = r.user;
    enrollMachine = r.enrollMachine;
    verifyMethod = r.verifyMethod;
    r.time.assignTo(year, month, day, hour, minute, second);
    return true;
}

bool SBXPC::LoadUserIds(int machine)
{
    m_userIds.clear();
    m_userPos = 0;
    SbLink* l = link(machine);
    if (!l)
        return false;
    auto ids = l->readUserIds();
    if (!ids)
        return false;
    m_userIds = std::move(*ids);
    return true;
}

bool SBXPC::NextUserId(int machine, int& user, int& enrollMachine, int& backupNumber, int& privilege,
                       int& enabled)
{
    Q_UNUSED(machine);
    if (m_userPos >= m_userIds.size())
        return false;
    const SbEnrollmentId& id = m_userIds[m_userPos++];
    user = id.user;
    enrollMachine = id.enrollMachine;
    backupNumber = id.backupNumber;
    privilege = id.privilege;
    enabled = id.enabled;
    return true;
}

bool SBXPC::SetUserPrivilege(int machine, int user, int enrollMachine, int backupNumber, int privilege)
{
    SbLink* l = link(machine);
    // The fourth and fifth values fill up the id. The simulated link finds the entry by the first
    // three and takes the new privilege from the second argument.
    return l && l->setPrivilege({user, enrollMachine, backupNumber, privilege, 1}, privilege);
}

bool SBXPC::ReadEnrollment(int machine, int user, int enrollMachine, int backupNumber, int& privilege,
                           QByteArray& data, int& password)
{
    SbLink* l = link(machine);
    if (!l)
        return false;
    const auto e = l->readEnrollment(user, enrollMachine, backupNumber);
    if (!e)
        return false;
    // Results are written after the read has succeeded, so on false the caller's variables keep
    // their values.
    privilege = e->privilege;
    data = e->data;
    password = e->password;
    return true;
}

bool SBXPC::WriteEnrollment(int machine, int user, int enrollMachine, int backupNumber, int privilege,
                            const QByteArray& data, int password)
{
    SbLink* l = link(machine);
    return l && l->writeEnrollment(user, enrollMachine, backupNumber, {privilege, data, password});
}

bool SBXPC::WriteCardEnrollment(int machine, int user, int backupNumber, int privilege, int& work,
                                qint64 card)
{
    SbLink* l = link(machine);
    // A negative card number is refused before anything is sent; 0 passes, since it stands for
    // removal. work is left alone on failure.
    if (!l || card < 0 || !l->writeCard(user, backupNumber, privilege, card))
        return false;
    work = 0;
    return true;
}

bool SBXPC::RemoveEnrollment(int machine, int user, int enrollMachine, int backupNumber)
{
    SbLink* l = link(machine);
    return l && l->removeEnrollment(user, enrollMachine, backupNumber);
}

bool SBXPC::WipeAllData(int machine)
{
    SbLink* l = link(machine);
    return l && l->wipeAll();
}

bool SBXPC::WriteUserName(int machine, int user, const QString& name)
{
    SbLink* l = link(machine);
    return l && l->writeUserName(user, name);
}
