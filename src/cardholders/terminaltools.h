#pragma once

#include "cardholders/terminalcheck.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class CZKEM;
class SBXPC;

namespace yt::cardholders
{

// The card holders the terminal user tools read and create, by their person number (KARTNO).
class ToolCardHolders
{
public:
    virtual ~ToolCardHolders() = default;
    // The name a terminal is given for user `user`: first name, a blank and surname of the card holder
    // with that KARTNO, a single blank when there is none.
    virtual QString terminalName(int user) = 0;
    virtual bool exists(int user) = 0;
    // Creates the card holder of a terminal user (names already split and in capitals).
    virtual void create(int user, const QString& firstName, const QString& surname) = 0;
};

// A terminal user's name split at its first blank into first name and surname, both trimmed and with
// the letters a to z in capitals (other letters stay as they are).
std::pair<QString, QString> splitTerminalName(const QString& name);

// The work of the six terminal user tools on the current terminal row, after the access code was
// accepted; free of widgets. The status lines go to `status`. A path runs for the ZK brands and
// "SMACKBIO" (the name push also for "SMACKBIO2"); any other brand gives NotAttempted.
class TerminalUserTools
{
public:
    enum class Outcome {
        NotAttempted, // a brand without a path
        NoLink,       // the terminal did not answer
        Done,
        Failed, // the terminal refused a read or a write
    };
    using Status = std::function<void(const QString&)>;

    TerminalUserTools(CZKEM& zk, SBXPC& smackBio, Status status)
        : m_zk(zk), m_smackBio(smackBio), m_status(std::move(status))
    {
    }

    Outcome deletePerson(const TerminalRow& row, int person);
    Outcome wipe(const TerminalRow& row);
    Outcome removeAdministrators(const TerminalRow& row);
    // ZK brands only: every terminal user whose number is no card holder's KARTNO becomes one.
    Outcome importUsers(const TerminalRow& row, ToolCardHolders& cardHolders);
    Outcome pushNames(const TerminalRow& row, ToolCardHolders& cardHolders);
    // Users with card and fingerprints from `source` (through this object's controls) to `target`
    // (through the target's controls); only user `only` when one is given.
    Outcome copyUsers(const TerminalRow& source, const TerminalRow& target, CZKEM& targetZk,
                      SBXPC& targetSmackBio, ToolCardHolders& cardHolders, std::optional<int> only = {});

    static QString connectingText() { return QStringLiteral("Cihaza Bağlanıyor"); }
    static QString connectedText() { return QStringLiteral("Cihaza Bağlandı"); }
    static QString noLinkText() { return QStringLiteral("Cihaza Bağlanılamadı"); }
    static QString importingText()
    {
        return QStringLiteral("Cihazdaki Bilgileri Programa Aktarma Aktarılıyor");
    }
    static QString pushingText() { return QStringLiteral("Bilgisayardaki ve Cihazdaki Veriler Eşitleniyor"); }
    static QString copyingText() { return QStringLiteral("Cihazdan Veri Alınıyor Lütfen Bekleyiniz"); }

private:
    bool connectZk(CZKEM& zk, const QString& address);
    bool connectSmackBio(SBXPC& smackBio, const TerminalRow& row, int port);
    bool loadZkUsers(CZKEM& zk, int machine);
    Outcome copyZk(const TerminalRow& source, const TerminalRow& target, CZKEM& targetZk,
                   ToolCardHolders& cardHolders, std::optional<int> only);
    Outcome copySmackBio(const TerminalRow& source, const TerminalRow& target, SBXPC& targetSmackBio,
                         ToolCardHolders& cardHolders, std::optional<int> only);

    CZKEM& m_zk;
    SBXPC& m_smackBio;
    Status m_status;
};

} // namespace yt::cardholders
