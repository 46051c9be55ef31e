#include "platform/terminal/czkem.h"

#include "platform/terminal/namecodec.h"
#include "platform/terminal/terminallinks.h"
#include "platform/terminal/zklink.h"
#include "platform/terminal/zkwire.h"

using namespace yt::terminal;

namespace
{

enum ErrorCode { NoError = 0, NoLink = -1, SerialPort = -2, Refused = -4, BadArgument = -5, NotFound = -6 };

constexpr int MaxUserIdLength = zk::UserIdWidth - 1;

// Empty text is valid and means card 0, so a caller can clear a card. Otherwise the number must
// fit 32 bits: 4294967295 passes, 4294967296 is refused. On false, *card is left untouched.
bool isCardText(const QString& text, quint32* card)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *card = 0;
        return true;
    }
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok);
    if (!ok || v > 0xffffffffULL)
        return false;
    *card = quint32(v);
    return true;
}

} // namespace

CZKEM::CZKEM() : CZKEM(TerminalOptions::defaults()) {}

CZKEM::CZKEM(const TerminalOptions& options) : m_options(options) {}

// Defined here because destroying m_link needs the full ZkLink type, which the header only
// declares.
CZKEM::~CZKEM()
{
    CloseConnection();
}

// An open link is not reopened, so new connect limits count from the next ConnectNetwork. The name
// code page is read at each use and applies at once.
void CZKEM::setOptions(const TerminalOptions& options)
{
    m_options = options;
}

bool CZKEM::fail(int code)
{
    m_lastError = code;
    return false;
}

// The gate before each terminal call. A link that has died marks the next connect as a retry;
// having no link at all leaves that mark as it was.
bool CZKEM::linkUp()
{
    if (m_link && m_link->alive())
        return true;
    if (m_link)
        m_lastConnectFailed = true; // the next connect is a retry
    m_lastError = NoLink;
    return false;
}

// Takes the result of a call that has already run, so alive() here shows the state after it. A
// failure on a living link means the terminal refused; on a dead one it counts as a lost link and
// shortens the next connect.
bool CZKEM::linkCall(bool ok)
{
    if (ok) {
        m_lastError = NoError;
        return true;
    }
    if (m_link && !m_link->alive()) {
        m_lastConnectFailed = true;
        return fail(NoLink);
    }
    return fail(Refused);
}

bool CZKEM::isConnected() const
{
    return m_link && m_link->alive();
}

bool CZKEM::ConnectNetwork(const QString& address, int port)
{
    CloseConnection();
    const int limit = m_lastConnectFailed ? qMin(m_options.retryConnectTimeoutMs, m_options.callTimeoutMs)
                                          : m_options.callTimeoutMs;
    QString error;
    m_link = openZkLink(address, port, m_options, limit, &error);
    m_lastConnectFailed = !m_link;
    if (!m_link)
        return fail(isSerialAddress(address) ? SerialPort : NoLink);
    // The terminal's own machine number, which it reports with its passages.
    bool numeric = false;
    const int machine = m_link->readOption("DeviceID").value_or(QByteArray()).toInt(&numeric);
    if (!m_link->alive()) {
        m_link.reset();
        m_lastConnectFailed = true;
        return fail(NoLink);
    }
    if (numeric && machine > 0)
        m_reportedMachine = machine;
    m_lastError = NoError;
    return true;
}

// Closes any open network link before failing, so the control is unconnected afterwards.
bool CZKEM::ConnectComPort(int port, int machine, int baudRate)
{
    Q_UNUSED(port);
    Q_UNUSED(machine);
    Q_UNUSED(baudRate);
    CloseConnection();
    return fail(SerialPort);
}

void CZKEM::CloseConnection()
{
    if (m_link)
        m_link->close();
    m_link.reset();
    m_reportedMachine.reset();
    m_users.clear();
    m_usersLoaded = false;
    m_userPos = 0;
    m_templates.clear();
    m_templatesLoaded = false;
    m_known.clear();
    m_knownLoaded = false;
    m_presetCard.reset();
    m_currentCard.clear();
}

bool CZKEM::EnableMachine(int machine, bool enabled)
{
    Q_UNUSED(machine);
    if (!linkUp())
        return false;
    // Disabling only probes the link: a terminal left disabled would refuse every passage.
    return linkCall(enabled ? m_link->enableDevice() : m_link->probe());
}

bool CZKEM::SetMachineOption(int machine, int option, int value)
{
    Q_UNUSED(machine);
    if (!linkUp())
        return false;
    // Sent as a text note: option 2 with value 5 becomes "YtMachineOption 2 5".
    return linkCall(
        m_link->sendNote("YtMachineOption " + QByteArray::number(option) + ' ' + QByteArray::number(value)));
}

void CZKEM::ReadLastErrorCode(int& code)
{
    code = m_lastError;
}

bool CZKEM::LoadAttLog(int machine)
{
    Q_UNUSED(machine);
    return loadAttLog(false);
}

bool CZKEM::LoadAttLogForClear(int machine)
{
    Q_UNUSED(machine);
    return loadAttLog(true);
}

bool CZKEM::loadAttLog(bool keepDisabled)
{
    m_attLog.clear();
    m_attPos = 0;
    if (!linkUp())
        return false;
    if (!linkCall(m_link->disableDevice()))
        return false;
    auto records = m_link->readAttLog();
    const bool read = records.has_value();
    if (m_link->alive() && (!keepDisabled || !read))
        m_link->enableDevice();
    if (!linkCall(read))
        return false;
    m_attLog = std::move(*records);
    return !m_attLog.isEmpty();
}

bool CZKEM::NextAttRecord(int machine, int& terminalMachine, int& user, int& enrollMachine, int& verifyMethod,
                          int& inOutState, int& year, int& month, int& day, int& hour, int& minute)
{
    if (m_attPos >= m_attLog.size())
        return false;
    const ZkAttRecord& r = m_attLog[m_attPos++];
    bool numeric = false;
    const int number = r.userId.toInt(&numeric);
    // A terminal that reports no machine number of its own answers with the one it was called with.
    terminalMachine = m_reportedMachine.value_or(machine);
    enrollMachine = terminalMachine;
    user = numeric ? number : 0;
    verifyMethod = r.verifyType;
    inOutState = r.state;
    r.time.assignTo(year, month, day, hour, minute);
    return true;
}

bool CZKEM::NextAttRecordStr(int machine, QString& user, int& verifyMethod, int& inOutState, int& year,
                             int& month, int& day, int& hour, int& minute, int& second, int& workCode)
{
    Q_UNUSED(machine);
    if (m_attPos >= m_attLog.size())
        return false;
    const ZkAttRecord& r = m_attLog[m_attPos++];
    user = r.userId;
    verifyMethod = r.verifyType;
    inOutState = r.state;
    r.time.assignTo(year, month, day, hour, minute, second);
    workCode = r.workCode;
    return true;
}

bool CZKEM::ClearAttLog(int machine)
{
    Q_UNUSED(machine);
    return linkUp() && linkCall(m_link->clearAttLog());
}

bool CZKEM::SignalGate(int machine, int value)
{
    Q_UNUSED(machine);
    if (!linkUp())
        return false;
    // The link is checked first, so a value of 0 or less still fails without a link; with one it
    // succeeds and leaves the error code alone.
    if (value <= 0)
        return true;
    return linkCall(m_link->unlockDoor(value));
}

bool CZKEM::SignalReader(int value)
{
    return linkUp() && linkCall(m_link->sendNote("YtSignalReader " + QByteArray::number(value)));
}

// Refreshes the id cache and the list for NextUserInfo from one read. If the read fails, both keep
// their former content.
bool CZKEM::learnUsers()
{
    auto users = m_link->readUsers();
    if (!linkCall(users.has_value()))
        return false;
    m_known.clear();
    // Must run before the list is moved into m_users. If an id occurs twice, the later entry wins
    // in m_known while m_users keeps both.
    for (const ZkUser& u : *users)
        m_known.insert(u.id, u);
    m_knownLoaded = true;
    m_users = std::move(*users);
    return true;
}

// Reads the users from the terminal on the first lookup only; later lookups are answered from
// m_known.
std::optional<ZkUser> CZKEM::knownUser(const QString& id)
{
    if (!m_knownLoaded && !learnUsers())
        return std::nullopt;
    const auto it = m_known.constFind(id);
    if (it == m_known.cend())
        return std::nullopt;
    return *it;
}

std::optional<ZkUser> CZKEM::linkedUser(const QString& id)
{
    if (!linkUp())
        return std::nullopt;
    auto u = knownUser(id.trimmed());
    if (!u) {
        // knownUser gives nullopt both for an absent id and for a broken link, so the link state
        // decides between NotFound and NoLink.
        if (m_link->alive())
            fail(NotFound);
        else
            linkCall(false);
    }
    return u;
}

// The old list is dropped before the link is tested, so after a failure NextUserInfo returns
// nothing rather than stale users.
bool CZKEM::LoadUserList(int machine)
{
    Q_UNUSED(machine);
    m_users.clear();
    m_userPos = 0;
    m_usersLoaded = false;
    if (!linkUp() || !learnUsers())
        return false;
    m_usersLoaded = true;
    return true;
}

bool CZKEM::LoadTemplates(int machine)
{
    Q_UNUSED(machine);
    m_templates.clear();
    m_templatesLoaded = false;
    if (!linkUp())
        return false;
    auto templates = m_link->readTemplates();
    if (!linkCall(templates.has_value()))
        return false;
    // Keyed by serial number and finger, which is why ReadFingerTemplate must resolve the user id
    // first.
    for (const auto& t : *templates)
        m_templates.insert({t.serial, t.finger}, t.data);
    m_templatesLoaded = true;
    return true;
}

bool CZKEM::NextUserInfo(int machine, QString& user, QString& name, QString& password, int& privilege,
                         bool& enabled)
{
    Q_UNUSED(machine);
    if (!m_usersLoaded || m_userPos >= m_users.size())
        return false;
    const ZkUser& u = m_users[m_userPos++];
    // Kept for ReadCardNumber. A user without a card gives "0", not empty text, so ReadCardNumber
    // still succeeds for that user.
    m_currentCard = QString::number(u.card);
    user = u.id;
    name = yt::terminal::NameCodec(m_options.nameCodePage).decode(u.name);
    password = QString::fromLatin1(u.password);
    privilege = u.privilege;
    enabled = u.enabled;
    return true;
}

bool CZKEM::ReadCardNumber(QString& card)
{
    if (m_currentCard.isEmpty())
        return fail(NotFound);
    card = m_currentCard;
    return true;
}

// Needs no link. Refused text leaves an earlier preset in place; empty text is accepted and makes
// the next WriteUserInfo store card 0.
bool CZKEM::PresetCardNumber(const QString& card)
{
    quint32 number = 0;
    if (!isCardText(card, &number))
        return fail(BadArgument);
    m_presetCard = card.trimmed();
    return true;
}

bool CZKEM::WriteUserInfo(int machine, const QString& user, const QString& name, const QString& password,
                          int privilege, bool enabled)
{
    Q_UNUSED(machine);
    // Taken out before any check, so a preset serves one call even if that call fails and cannot
    // end up on a later user.
    const std::optional<QString> preset = std::exchange(m_presetCard, std::nullopt);
    const QString id = user.trimmed();
    // Latin-1 and UTF-8 bytes agree only for ASCII text, so this comparison rejects ids such as
    // "é1". The length limit leaves one byte of the field free.
    if (id.isEmpty() || id.size() > MaxUserIdLength || id.toLatin1() != id.toUtf8())
        return fail(BadArgument);
    if (!linkUp())
        return false;
    const std::optional<ZkUser> existing = knownUser(id);
    if (!m_link->alive())
        return linkCall(false);

    ZkUser u;
    if (existing) {
        // Starting from the stored record keeps the serial number, and the card when none was
        // preset.
        u = *existing;
    } else {
        int largest = 0;
        // A new user goes above the largest known serial number: with 1, 2 and 7 in use it gets 8,
        // and gaps are not filled. With no users it gets 1.
        for (const ZkUser& k : std::as_const(m_known))
            largest = qMax(largest, k.serial);
        u.serial = largest + 1;
        u.id = id;
    }
    if (preset)
        isCardText(*preset, &u.card);
    u.name = yt::terminal::NameCodec(m_options.nameCodePage).encode(name, zk::NameWidth - 1);
    QByteArray pw = password.toLatin1().left(zk::PasswordWidth);
    // A zero byte inside the password is replaced, since it could be taken for the end of the text
    // in a fixed-width field.
    pw.replace('\0', '?');
    u.password = pw;
    u.privilege = qBound(0, privilege, 3);
    u.enabled = enabled;
    if (!linkCall(m_link->writeUser(u)))
        return false;
    m_known.insert(u.id, u);
    return true;
}

bool CZKEM::ReadFingerTemplate(int machine, const QString& user, int finger, QString& templateText,
                               int& length)
{
    Q_UNUSED(machine);
    if (finger < 0 || finger > 9)
        return fail(BadArgument);
    const auto u = linkedUser(user);
    if (!u)
        return false;
    QByteArray bytes;
    // After LoadTemplates the local copy answers, without a terminal call per finger; otherwise
    // just this one template is read.
    if (m_templatesLoaded) {
        bytes = m_templates.value({u->serial, finger});
    } else {
        const auto read = m_link->readTemplate(u->serial, finger);
        if (!linkCall(read.has_value()))
            return false;
        bytes = *read;
    }
    if (bytes.isEmpty())
        return fail(NotFound);
    templateText = QString::fromLatin1(bytes.toBase64());
    // Counts the raw bytes, not the base64 characters: 3 bytes give length 3 and 4 characters of
    // text.
    length = int(bytes.size());
    return true;
}

bool CZKEM::WriteFingerTemplate(int machine, const QString& user, int finger, const QString& templateText)
{
    Q_UNUSED(machine);
    // Strict decoding: a stray character makes the call fail with BadArgument before the terminal
    // is contacted, instead of being skipped and altering the template.
    const auto decoded =
        QByteArray::fromBase64Encoding(templateText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (finger < 0 || finger > 9 || !decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > 0xffff)
        return fail(BadArgument);
    const auto u = linkedUser(user);
    if (!u)
        return false;
    return linkCall(m_link->writeTemplate(u->serial, finger, decoded.decoded));
}

// Fingers are deleted by user id but whole users by serial number. Password and card have no
// delete command here; the user's record is written back with that field emptied. Other numbers,
// such as 13, fail with BadArgument and send nothing.
bool CZKEM::eraseUserPart(const ZkUser& user, int backupNumber)
{
    if (backupNumber >= 0 && backupNumber <= 9)
        return linkCall(m_link->deleteTemplate(user.id, backupNumber));
    if (backupNumber == 12) {
        if (!linkCall(m_link->deleteUser(user.serial)))
            return false;
        m_known.remove(user.id);
        return true;
    }
    ZkUser changed = user;
    if (backupNumber == 10)
        changed.password.clear();
    else if (backupNumber == 11 || backupNumber == 15)
        changed.card = 0;
    else
        return fail(BadArgument);
    if (!linkCall(m_link->writeUser(changed)))
        return false;
    m_known.insert(changed.id, changed);
    return true;
}

bool CZKEM::EraseEnrollment(int machine, int user, int enrollMachine, int backupNumber)
{
    Q_UNUSED(enrollMachine);
    // The number becomes plain digits, so 42 finds the id "42" but not "0042".
    return EraseEnrollmentStr(machine, QString::number(user), backupNumber);
}

bool CZKEM::EraseEnrollmentStr(int machine, const QString& user, int backupNumber)
{
    Q_UNUSED(machine);
    const auto u = linkedUser(user);
    if (!u)
        return false;
    return eraseUserPart(*u, backupNumber);
}

bool CZKEM::WipeMachineData(int machine)
{
    Q_UNUSED(machine);
    if (!linkUp() || !linkCall(m_link->clearAllData()))
        return false;
    m_known.clear();
    // The empty cache is now the true state, so the next lookup need not read the terminal and the
    // next new user gets serial number 1.
    m_knownLoaded = true;
    return true;
}

bool CZKEM::CommitMachineData(int machine)
{
    Q_UNUSED(machine);
    return linkUp() && linkCall(m_link->refreshData());
}
