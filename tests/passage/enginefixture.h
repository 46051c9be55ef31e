#pragma once

#include "emulator.h"
#include "passage/enginecontext.h"
#include "passage/passageoutputs.h"
#include "passage/sdkinstances.h"
#include "passage/terminalrow.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "support/tempdataroot.h"

#include <QMap>
#include <QStringList>

#include <memory>

// The engine of that kind over `context`.
std::unique_ptr<yt::passage::PollingEngine> makeEngine(yt::passage::PassageEngine kind,
                                                       yt::passage::EngineContext& context);

// A played terminal park on loopback addresses of the test's own, a database with card holders who may
// eat lunch in June 2024, the terminal rows, the controls and an engine context over them. The clock
// stands at 05.06.2024 12:30.
class EngineWorld
{
public:
    // A terminal row numbered `number` and, unless `played` is false, a played terminal at
    // <base>.<number + 1> (ZK on 4370, SMACKBIO on 5005).
    struct Terminal {
        int number = 1;
        QString brand = QStringLiteral("ZKSOFTWARE");
        QString readerKind = QStringLiteral("Parmak İzi Okuyucu");
        QString direction = QStringLiteral("Giriş");
        bool played = true;
    };

    // How the controls reach the played terminals: over loopback sockets, or in process (for records
    // the wire cannot carry, such as verification values above 255 on a ZK terminal).
    enum class Links { Network, InProcess };

    // `addressBase` is the test's own 127.0.x network, for example "127.0.61".
    EngineWorld(const QString& addressBase, const QList<Terminal>& terminals, Links links = Links::Network);
    ~EngineWorld();

    // A card holder with card `card`, key `key`, lunch (11:30 to 13:30, 99 a day) all of June 2024.
    void addHolder(int card, int key, const QString& name);
    // Reads the terminal rows again into `list`.
    void reloadRows();
    // Connects every row as the start-up does.
    void connectAll(bool softwareGate = false);

    QString address(int number) const;
    int port(int number) const;
    bool isSmackBio(int number) const;
    // A passage at the terminal of row `number` through the control port.
    void present(int number, int user, const QString& at = QStringLiteral("2024-06-05T12:00:00"),
                 bool exit = false);
    // Appends a raw record to a ZK terminal's log (values the control port cannot give).
    void appendZkRecord(int number, const QString& user, int verifyType, const yt::terminal::TerminalTime& t);
    int storedOnTerminal(int number);
    QStringList events(int number);
    void setFault(int number, const QString& fault);

    int passageRows(const QString& where = QString());
    QStringList logLines() const;
    // The log lines terminal by terminal, each terminal's in their order: the terminals are read at once,
    // so the order between them is the order in which they answered.
    QStringList logLinesByTerminal() const;

    yt::emulator::Emulator emulator;
    yt::testsupport::TempDataRoot root;
    std::unique_ptr<yt::db::Database> db;
    std::unique_ptr<yt::db::Transaction> tr;
    yt::passage::SdkInstances sdk;
    yt::passage::TerminalList list;
    yt::passage::PassageSettings settings;
    std::unique_ptr<yt::passage::EngineContext> context;
    QString dbPath;

private:
    void addTerminalRow(const Terminal& t);

    QString m_base;
    Links m_links;
    QMap<int, bool> m_kind; // row number -> SMACKBIO
    yt::sys::FixedClock m_clock;
    yt::sys::ScopedClock m_useClock;
};
