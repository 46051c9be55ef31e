#include "cardholders/terminaltools.h"

#include "cardholders/importparsing.h"
#include "cardholders/terminalrules.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::cardholders
{

namespace
{
using Outcome = TerminalUserTools::Outcome;

Outcome doneIf(bool allWritten)
{
    return allWritten ? Outcome::Done : Outcome::Failed;
}

QString upperLatin(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

// Finger indexes run from 0 to 9.
constexpr int kFingers = 10;
constexpr int kWholeUser = 12; // backup number that removes every part of an enrolment
} // namespace

std::pair<QString, QString> splitTerminalName(const QString& name)
{
    // Later blanks stay in the surname: "ali can demir" gives "ALI" and "CAN DEMIR". A name with
    // no blank gives an empty surname.
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return {upperLatin(name.trimmed()), QString()};
    return {upperLatin(name.left(blank).trimmed()), upperLatin(name.mid(blank + 1).trimmed())};
}

bool TerminalUserTools::connectZk(CZKEM& zk, const QString& address)
{
    m_status(connectingText());
    // The port is the ZK constant, not the one stored in the row, so a MAGICPASS row saved with
    // 5005 is still reached on 4370.
    const bool connected = zk.ConnectNetwork(address, kZkPort);
    m_status(connected ? connectedText() : noLinkText());
    return connected;
}

// The port is a parameter because the copy uses the fixed SMACKBIO port while the other jobs pass
// the row's own.
bool TerminalUserTools::connectSmackBio(SBXPC& smackBio, const TerminalRow& row, int port)
{
    m_status(connectingText());
    const bool connected = smackBio.OpenLink(row.number, row.address, port, 0);
    m_status(connected ? connectedText() : noLinkText());
    return connected;
}

bool TerminalUserTools::loadZkUsers(CZKEM& zk, int machine)
{
    // The templates are requested after the user list has loaded; a refusal of either makes the
    // caller give up before its loop.
    return zk.LoadUserList(machine) && zk.LoadTemplates(machine);
}

Outcome TerminalUserTools::deletePerson(const TerminalRow& row, int person)
{
    if (isZkBrand(row.brand)) {
        if (!connectZk(m_zk, row.address))
            return Outcome::NoLink;
        const int m = row.machine;
        const bool erased = m_zk.EraseEnrollment(m, person, m, kWholeUser);
        // The commit stands first so that it runs even when the erase was refused; both must
        // succeed for Done.
        return doneIf(m_zk.CommitMachineData(m) && erased);
    }
    if (row.brand == kBrandSmackBio) {
        if (!connectSmackBio(m_smackBio, row, row.port.toInt()))
            return Outcome::NoLink;
        return doneIf(m_smackBio.RemoveEnrollment(row.number, person, row.number, kWholeUser));
    }
    return Outcome::NotAttempted;
}

Outcome TerminalUserTools::wipe(const TerminalRow& row)
{
    if (isZkBrand(row.brand)) {
        if (!connectZk(m_zk, row.address))
            return Outcome::NoLink;
        const bool wiped = m_zk.WipeMachineData(row.machine);
        // Same order as in deletePerson: the commit is sent whatever the wipe returned.
        return doneIf(m_zk.CommitMachineData(row.machine) && wiped);
    }
    if (row.brand == kBrandSmackBio) {
        if (!connectSmackBio(m_smackBio, row, row.port.toInt()))
            return Outcome::NoLink;
        return doneIf(m_smackBio.WipeAllData(row.machine));
    }
    return Outcome::NotAttempted;
}

Outcome TerminalUserTools::removeAdministrators(const TerminalRow& row)
{
    // The records window's removal: the same calls on the same terminal row, a SMACKBIO terminal
    // reached on its row's port.
    m_status(connectingText());
    switch (AdministratorRemoval(m_zk, m_smackBio).run(row, row.port.toInt())) {
    case AdministratorRemoval::Outcome::NotAttempted:
        return Outcome::NotAttempted;
    case AdministratorRemoval::Outcome::NoLink:
        m_status(noLinkText());
        return Outcome::NoLink;
    case AdministratorRemoval::Outcome::Done:
        m_status(connectedText());
        return Outcome::Done;
    case AdministratorRemoval::Outcome::Failed:
        m_status(connectedText());
        return Outcome::Failed;
    }
    return Outcome::Failed;
}

Outcome TerminalUserTools::importUsers(const TerminalRow& row, ToolCardHolders& cardHolders)
{
    if (!isZkBrand(row.brand))
        return Outcome::NotAttempted;
    if (!connectZk(m_zk, row.address))
        return Outcome::NoLink;
    const int m = row.machine;
    if (!loadZkUsers(m_zk, m))
        return Outcome::Failed;
    m_status(importingText());
    QString user, name, password;
    int privilege = 0;
    bool enabled = true;
    while (m_zk.NextUserInfo(m, user, name, password, privilege, enabled)) {
        const int number = wholeInt(user);
        if (cardHolders.exists(number))
            continue;
        const auto [firstName, surname] = splitTerminalName(name);
        cardHolders.create(number, firstName, surname);
    }
    return Outcome::Done;
}

Outcome TerminalUserTools::pushNames(const TerminalRow& row, ToolCardHolders& cardHolders)
{
    if (isZkBrand(row.brand)) {
        if (!connectZk(m_zk, row.address))
            return Outcome::NoLink;
        const int m = row.machine;
        if (!loadZkUsers(m_zk, m))
            return Outcome::Failed;
        m_status(pushingText());
        QString user, name, password;
        int privilege = 0;
        bool enabled = true;
        bool allWritten = true;
        while (m_zk.NextUserInfo(m, user, name, password, privilege, enabled)) {
            // A user without a card holder gets the single blank that terminalName returns, which
            // replaces the name on the terminal.
            const QString pushed = cardHolders.terminalName(user.toInt());
            // The write stands left of && so that it still runs after an earlier refusal; swapping
            // the operands would stop all later writes. The password and enabled flag go back as
            // read, while the privilege is sent as 0.
            allWritten = m_zk.WriteUserInfo(m, user, pushed, password, 0, enabled) && allWritten;
        }
        return doneIf(allWritten);
    }
    if (row.brand == kBrandSmackBio || row.brand == kBrandSmackBio2) {
        if (!connectSmackBio(m_smackBio, row, row.port.toInt()))
            return Outcome::NoLink;
        const int m = row.machine;
        if (!m_smackBio.LoadUserIds(m))
            return Outcome::Failed;
        int user = 0, enrollMachine = 0, backup = 0, privilege = 0, enabled = 0;
        bool allWritten = true;
        // The list can name a user more than once, with different backup numbers; the same name is
        // then written again.
        while (m_smackBio.NextUserId(m, user, enrollMachine, backup, privilege, enabled))
            allWritten = m_smackBio.WriteUserName(m, user, cardHolders.terminalName(user)) && allWritten;
        return doneIf(allWritten);
    }
    return Outcome::NotAttempted;
}

Outcome TerminalUserTools::copyUsers(const TerminalRow& source, const TerminalRow& target, CZKEM& targetZk,
                                     SBXPC& targetSmackBio, ToolCardHolders& cardHolders,
                                     std::optional<int> only)
{
    // The source's brand alone picks the path; the target is addressed with the same kind of
    // control.
    if (isZkBrand(source.brand))
        return copyZk(source, target, targetZk, cardHolders, only);
    if (source.brand == kBrandSmackBio)
        return copySmackBio(source, target, targetSmackBio, cardHolders, only);
    return Outcome::NotAttempted;
}

Outcome TerminalUserTools::copyZk(const TerminalRow& source, const TerminalRow& target, CZKEM& targetZk,
                                  ToolCardHolders& cardHolders, std::optional<int> only)
{
    // Both connections are tried before either is judged, so the status line can end on the
    // target's success while the result is NoLink.
    const bool sourceUp = connectZk(m_zk, source.address);
    const bool targetUp = connectZk(targetZk, target.address);
    if (!sourceUp || !targetUp)
        return Outcome::NoLink;
    // Both ends are addressed with the source's machine number.
    const int m = source.machine;
    if (!loadZkUsers(m_zk, m))
        return Outcome::Failed;
    m_status(copyingText());
    QString user, name, password;
    int privilege = 0;
    bool enabled = true;
    bool allWritten = true;
    while (m_zk.NextUserInfo(m, user, name, password, privilege, enabled)) {
        // Without a given number everyone is copied; with one, the loop still walks the whole list
        // and skips the others.
        if (only && user.toInt() != *only)
            continue;
        QString card;
        // Reads the card belonging to the user that NextUserInfo has just delivered, so it must
        // stay before the next step of the loop.
        m_zk.ReadCardNumber(card);
        const QString copied = cardHolders.terminalName(user.toInt());
        // The source gets the new name too, which keeps both terminals alike.
        allWritten = m_zk.WriteUserInfo(m, user, copied, password, 0, enabled) && allWritten;
        // The card has to be preset before WriteUserInfo, which stores it along with the user.
        targetZk.PresetCardNumber(card);
        allWritten = targetZk.WriteUserInfo(m, user, copied, password, 0, enabled) && allWritten;
        for (int finger = 0; finger < kFingers; ++finger) {
            QString templateText;
            int length = 0;
            // A finger with no readable template is skipped and does not count as a failure; only
            // a refused write does.
            if (m_zk.ReadFingerTemplate(m, user, finger, templateText, length))
                allWritten = targetZk.WriteFingerTemplate(m, user, finger, templateText) && allWritten;
        }
    }
    return doneIf(allWritten);
}

Outcome TerminalUserTools::copySmackBio(const TerminalRow& source, const TerminalRow& target,
                                        SBXPC& targetSmackBio, ToolCardHolders& cardHolders,
                                        std::optional<int> only)
{
    // Links left open by an earlier job are closed first, since both controls are opened anew
    // below.
    m_smackBio.CloseLink();
    targetSmackBio.CloseLink();
    const bool sourceUp = connectSmackBio(m_smackBio, source, kSmackBioPort);
    const bool targetUp = connectSmackBio(targetSmackBio, target, kSmackBioPort);
    if (!sourceUp || !targetUp)
        return Outcome::NoLink;
    // Each end is addressed with its own row number, unlike the ZK copy, which uses the source's
    // machine number for both.
    const int from = source.number;
    const int to = target.number;
    if (!m_smackBio.LoadUserIds(from))
        return Outcome::Failed;
    m_status(copyingText());
    bool allWritten = true;
    // Copies one enrolment part under the same backup number. A part that cannot be read is passed
    // over without failing the copy.
    const auto copyPart = [&](int user, int backup) {
        int privilege = 0, password = 0;
        QByteArray data;
        if (m_smackBio.ReadEnrollment(from, user, from, backup, privilege, data, password))
            allWritten =
                targetSmackBio.WriteEnrollment(to, user, to, backup, privilege, data, password) && allWritten;
    };
    int user = 0, enrollMachine = 0, backup = 0, privilege = 0, enabled = 0;
    while (m_smackBio.NextUserId(from, user, enrollMachine, backup, privilege, enabled)) {
        if (only && user != *only)
            continue;
        const QString copied = cardHolders.terminalName(user);
        allWritten = m_smackBio.WriteUserName(from, user, copied) && allWritten;
        // An entry for one finger triggers all ten: user 7 listed with backup 3 has parts 0 to 9
        // tried. Backups 10 and 11 are copied singly, and with any other number just the name is
        // written.
        if (backup >= 0 && backup < kFingers) {
            for (int finger = 0; finger < kFingers; ++finger)
                copyPart(user, finger);
        } else if (backup == 10 || backup == 11) {
            copyPart(user, backup);
        }
        // The name goes to the target after the parts, so the enrolment is already there when it
        // is named.
        allWritten = targetSmackBio.WriteUserName(to, user, copied) && allWritten;
    }
    return doneIf(allWritten);
}

} // namespace yt::cardholders
