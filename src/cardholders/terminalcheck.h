#pragma once

#include <QString>

class CZKEM;
class SBXPC;

namespace yt::cardholders
{

// The values of the current terminal row the two terminal operations of the records window use.
struct TerminalRow {
    int number = 0;  // SIRA
    int machine = 0; // MAKINENO
    QString name;    // CIHAZADI
    QString brand;   // PASSWORD
    QString address; // IPADRES
    QString port;    // IPPORT (after the port rule)
};

// The connection test of the records window, a toggle that lasts while the window is open: a test
// that connected leaves the link open, and the next one closes it. Works on the window's own controls.
class ConnectionTest
{
public:
    enum class Outcome {
        Connected, // "Device Connected."; the button now reads "Disconnect"
        Failed,    // the terminal did not answer (or the row cannot be reached this way)
        Closed,    // the link of the previous test was closed; the button reads "Connect" again
    };

    ConnectionTest(CZKEM& zk, SBXPC& smackBio) : m_zk(zk), m_smackBio(smackBio) {}

    bool isConnected() const { return m_connected; }
    // The machine number the last test kept (4370 for a serial test, 1 for a network one).
    int machine() const { return m_machine; }

    Outcome toggle(const TerminalRow& row);

    static QString connectedLine() { return QStringLiteral("Device Connected."); }
    static QString connectedText() { return QStringLiteral("Connect Bağlantı Kuruldu"); }
    static QString failedText() { return QStringLiteral("Disconnect Bağlantı Kurulamadı"); }
    static QString connectCaption() { return QStringLiteral("Connect"); }
    static QString disconnectCaption() { return QStringLiteral("Disconnect"); }

private:
    bool connect(const TerminalRow& row);

    CZKEM& m_zk;
    SBXPC& m_smackBio;
    bool m_connected = false;
    bool m_throughSmackBio = false;
    int m_machine = 0;
};

// Takes the administrator privilege from every user of a terminal (after the access code was
// accepted): ZK brands through `zk` at the row's address on port 4370, SMACKBIO through `smackBio`
// on the port given (the records window's fixed 5005, the terminal tool's row port); other brands and
// rows without a name are left alone.
class AdministratorRemoval
{
public:
    enum class Outcome {
        NotAttempted, // another brand, or the row has no name
        NoLink,       // the terminal did not answer: nothing is shown
        Done,         // every user now has privilege 0
        Failed,       // the user list could not be read or a user could not be written
    };

    AdministratorRemoval(CZKEM& zk, SBXPC& smackBio) : m_zk(zk), m_smackBio(smackBio) {}

    Outcome run(const TerminalRow& row, int smackBioPort);

    static QString guardTitle() { return QStringLiteral("Cihazdan Yönetici Kaldırma"); }
    static QString guardPrompt()
    {
        return QStringLiteral("Cihazdan Yönetici Kaldırma İşlemi için şifreyi Giriniz:");
    }
    static QString confirmationText()
    {
        return QStringLiteral("Cihazdan Yönetici Kaldırma İşleminiz Onaylandı.Tebrikler ..!");
    }
    static QString doneText() { return QStringLiteral("Cihazdan Yönetici Kaldırılmıştır"); }
    static QString failedText() { return QStringLiteral("Cihazdan Yönetici Kaldırılamadı"); }

private:
    Outcome onZk(const TerminalRow& row);
    Outcome onSmackBio(const TerminalRow& row, int port);

    CZKEM& m_zk;
    SBXPC& m_smackBio;
};

} // namespace yt::cardholders
