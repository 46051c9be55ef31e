#include "cardholderfixture.h"
#include "playedterminals.h"

#include "cardholders/terminaltools.h"
#include "cardholders/toolcardholders.h"
#include "cardholders/untbilgiesitle.h"
#include "cardholders/untbilgigetir.h"
#include "cardholders/untbilgisil.h"
#include "cardholders/unttumbilgisil.h"
#include "cardholders/untveriaktar.h"
#include "cardholders/untyoneticikaldir.h"
#include "platform/app/ending.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"
#include "platform/ui/lookupedit.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace yt::cardholders;
using yt::terminal::SbTerminalState;
using yt::terminal::ZkTerminalState;
using Outcome = TerminalUserTools::Outcome;

// Lets a whole TerminalRow travel as a test column in pushNames and deleteAndWipe.
Q_DECLARE_METATYPE(yt::cardholders::TerminalRow)

namespace
{
// Terminals of this test only: two ZK and two SMACKBIO terminals; .9 answers nothing.
const QString kZkSource = QStringLiteral("127.0.61.2");
const QString kZkTarget = QStringLiteral("127.0.61.3");
const QString kSbSource = QStringLiteral("127.0.61.4");
const QString kSbTarget = QStringLiteral("127.0.61.5");
// Left out of the emulator's configuration, so a connection to it must end in NoLink.
const QString kNobody = QStringLiteral("127.0.61.9");
// The one code that the guard in windowGuard accepts; the wrong attempt there types "0000".
const QString kCode = QStringLiteral("4711");

yt::terminal::TerminalOptions quickOptions()
{
    return PlayedTerminals::quickOptions();
}

// Rows as BAGLANTI holds them (SMACKBIO rows numbered as their machine, as the records window saves them).
const TerminalRow kZkRow{1, 1, QStringLiteral("Kaynak ZK"), QStringLiteral("ZKSOFTWARE"), kZkSource, "4370"};
// The brand differs from the source's, yet the emulated terminal behind it is a ZK one on port
// 4370. The copy test therefore also shows that users reach a ZK terminal whose brand is not
// ZKSOFTWARE.
const TerminalRow kZkTargetRow{2,         2,     QStringLiteral("Hedef ZK"), QStringLiteral("MAGICPASS"),
                               kZkTarget, "4370"};
const TerminalRow kSbRow{3, 3, QStringLiteral("Kaynak SB"), QStringLiteral("SMACKBIO"), kSbSource, "5005"};
// Machine 4 against the source's 3 matters: SMACKBIO enrollments carry the machine number, and the
// copy must change it.
const TerminalRow kSbTargetRow{4,         4,     QStringLiteral("Hedef SB"), QStringLiteral("SMACKBIO"),
                               kSbTarget, "5005"};
const TerminalRow kNobodyRow{5, 5, QStringLiteral("Yok"), QStringLiteral("ZKSOFTWARE"), kNobody, "4370"};

// Encodes expected names as Windows-1254 bytes, the form in which they are found on the ZK
// terminals. "ALİ" becomes 41 4C DD. Besides the three letters listed, only Latin-1 characters
// come through; a name with "ğ" or "ı" would need another case here, because toLatin1 gives 0 for
// them.
QByteArray cp1254(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'Ş':
            out += char(0xDE);
            break;
        case u'İ':
            out += char(0xDD);
            break;
        case u'Ç':
            out += char(0xC7);
            break;
        default:
            out += char(c.toLatin1());
        }
    }
    return out;
}
} // namespace

// The terminal user tools against played terminals: what each leaves on the terminals and in KART.
class TestTerminalTools : public QObject
{
    Q_OBJECT

    yt::emulator::Emulator m_emulator;
    std::unique_ptr<CardholderFixture> m_db;
    yt::app::ScriptedMessageBackend m_boxes;
    // While this object lives, message boxes go to m_boxes, where tests read them, and do not wait
    // for a click.
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    // Set by the Ending hook, so a test can see that the program was told to end while the test
    // itself carries on.
    bool m_ended = false;
    // Status texts in the order in which the tools reported them; last() is the final one.
    QStringList m_status;

    // Runs f on the state of the ZK terminal at this address. The plain auto return type drops
    // references, so tests receive copies of users or templates and can compare them after later
    // terminal calls.
    template <class F> auto zk(const QString& address, F&& f)
    {
        return m_emulator.park().with(address, 4370, [&](auto* t) { return f(t->zk); });
    }
    // The same for SMACKBIO terminals, which the emulator has on port 5005.
    template <class F> auto sb(const QString& address, F&& f)
    {
        return m_emulator.park().with(address, 5005, [&](auto* t) { return f(t->sb); });
    }

    // The callback holds this and appends to m_status, so one tools object used for several calls
    // collects all their texts in one list.
    TerminalUserTools::Status recorder()
    {
        return [this](const QString& s) { m_status.append(s); };
    }

    void addTerminalRows()
    {
        for (const TerminalRow& r : {kZkRow, kZkTargetRow, kSbRow, kSbTargetRow, kNobodyRow}) {
            m_db->exec(
                QStringLiteral("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZNO, CIHAZADI, PASSWORD, IPADRES, "
                               "IPPORT) VALUES (%1, %2, %3, '%4', '%5', '%6', '%7')")
                    .arg(r.number)
                    .arg(r.machine)
                    .arg(r.number + 10) // shown as "Cihaz No", read by no rule
                    .arg(r.name, r.brand, r.address, r.port));
        }
    }

private slots:
    // Starts the four terminals once. If the start fails, QVERIFY2 fails here and Qt skips the
    // tests, so none of them runs against absent terminals.
    void initTestCase()
    {
        yt::emulator::EmulatorConfig config;
        config.zk.append({kZkSource, 4370});
        config.zk.append({kZkTarget, 4370});
        config.smackbio.append({kSbSource, 5005});
        config.smackbio.append({kSbTarget, 5005});
        QString error;
        QVERIFY2(m_emulator.start(config, &error), qPrintable(error));
    }

    // Qt calls this before every test function and every data row, so a row that wipes a terminal
    // does not affect the next one.
    void init()
    {
        m_db = std::make_unique<CardholderFixture>();
        m_db->addCardHolder(1, 5);
        // Card holder 5 has a name here that differs from the "ali" on the terminal, which shows
        // where a written name came from. User 6 has no card holder at all.
        m_db->exec("UPDATE KART SET ADI = 'ALİ', SOYADI = 'ŞAHİN' WHERE KARTNO = 5");
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_ended = false;
        m_status.clear();
        yt::app::Ending::reset();
        // The hook must be in place before a window runs with a wrong code, since windowGuard
        // reads the result from m_ended.
        yt::app::Ending::setHook([this] { m_ended = true; });
        zk(kZkSource, [](ZkTerminalState& s) {
            s.clearAll();
            // Serial 1 and user number "5" differ because templates are filed under the serial and
            // card holders are found by the number. Privilege 3, password "12" and card 777 give
            // the copy something to keep or reset.
            s.writeUser({1, QStringLiteral("5"), "ali", "12", 3, true, 777});
            s.writeUser({2, QStringLiteral("6"), "veli can ak", "", 2, false, 0});
            // The length is given because the data starts with a zero byte, where a constructor
            // without a length would stop. The 14 is 4 leading bytes, 9 characters of text and the
            // closing zero of the literal.
            s.writeTemplate(1, 0, QByteArray("\x00\x01\xfe\xff finger 0", 14));
            s.writeTemplate(1, 9, QByteArray("finger nine"));
        });
        zk(kZkTarget, [](ZkTerminalState& s) { s.clearAll(); });
        sb(kSbSource, [](SbTerminalState& s) {
            s.wipe();
            // Each entry is one enrollment, keyed by user, machine and slot. User 5 has a finger
            // in slot 0 and a card in slot 11; user 6 has a numeric password in slot 10. That
            // makes three entries for two users.
            s.write({5, 3, 0, 1, 1}, {1, QByteArray("\x00\x10 thumb", 8), 0});
            s.write({5, 3, 11, 1, 1}, {1, QByteArray("777"), 0});
            s.write({6, 3, 10, 0, 1}, {0, QByteArray(), 4321});
        });
        sb(kSbTarget, [](SbTerminalState& s) { s.wipe(); });
    }

    // Runs after failed tests too, so neither the box redirection nor the end hook outlives its
    // test. Tools and windows are locals of the tests and are gone before the database is
    // released.
    void cleanup()
    {
        m_scope.reset();
        m_db.reset();
        yt::app::Ending::reset();
    }

    // Copies all users between ZK terminals. Card, password, enabled state and templates come from
    // the source, the name comes from KART, and the privilege becomes 0.
    void copyBetweenZkTerminals()
    {
        CZKEM source(quickOptions()), target(quickOptions());
        SBXPC sbSource(quickOptions()), sbTarget(quickOptions());
        StoredToolCardHolders holders(*m_db->tr, QString());
        // The constructor takes the source controls and copyUsers the target ones, so both
        // terminals can be served by separate controls. The rows decide which kind of control is
        // used.
        QCOMPARE(TerminalUserTools(source, sbSource, recorder())
                     .copyUsers(kZkRow, kZkTargetRow, target, sbTarget, holders),
                 Outcome::Done);
        // The tool's last report is the copying text; the text that says the work is done appears
        // only in the window tests.
        QCOMPARE(m_status.last(), TerminalUserTools::copyingText());

        const auto users = zk(kZkTarget, [](ZkTerminalState& s) { return s.users; });
        QCOMPARE(users.size(), 2);
        QCOMPARE(users[0].id, QStringLiteral("5"));
        QCOMPARE(users[0].name, cp1254(QStringLiteral("ALİ ŞAHİN")));
        QCOMPARE(users[0].card, 777u);
        QCOMPARE(users[0].password, QByteArray("12"));
        QCOMPARE(users[0].privilege, 0);
        QCOMPARE(users[1].name, QByteArray(" ")); // no card holder with that number
        // User 6 was disabled on the source and must not become enabled by being copied.
        QVERIFY(!users[1].enabled);
        const auto templates = zk(kZkTarget, [](ZkTerminalState& s) { return s.templates; });
        QCOMPARE(templates.size(), 2);
        // Looked up by the serial the user has on the target, which need not be the source's
        // serial 1. What counts is that the templates still belong to user "5".
        QCOMPARE(templates.value({users[0].serial, 0}), QByteArray("\x00\x01\xfe\xff finger 0", 14));
        QCOMPARE(templates.value({users[0].serial, 9}), QByteArray("finger nine"));
        // The source's users are rewritten with the same names and privilege 0.
        QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.users[0].privilege; }), 0);
    }

    // The last argument limits the copy to one user number. With 6, user 5 stays off the target
    // although the source holds both.
    void copyOnlyTheChosenPerson()
    {
        CZKEM source(quickOptions()), target(quickOptions());
        SBXPC sbSource(quickOptions()), sbTarget(quickOptions());
        StoredToolCardHolders holders(*m_db->tr, QString());
        QCOMPARE(TerminalUserTools(source, sbSource, recorder())
                     .copyUsers(kZkRow, kZkTargetRow, target, sbTarget, holders, 6),
                 Outcome::Done);
        const auto users = zk(kZkTarget, [](ZkTerminalState& s) { return s.users; });
        QCOMPARE(users.size(), 1);
        QCOMPARE(users[0].id, QStringLiteral("6"));
    }

    // Fingers, card and password are separate enrollments here and names are kept apart from them,
    // so each is checked by itself.
    void copyBetweenSmackBioTerminals()
    {
        CZKEM source(quickOptions()), target(quickOptions());
        SBXPC sbSource(quickOptions()), sbTarget(quickOptions());
        StoredToolCardHolders holders(*m_db->tr, QString());
        QCOMPARE(TerminalUserTools(source, sbSource, recorder())
                     .copyUsers(kSbRow, kSbTargetRow, target, sbTarget, holders),
                 Outcome::Done);
        SbTerminalState copied = sb(kSbTarget, [](SbTerminalState& s) { return s; });
        QCOMPARE(copied.enrollments.size(), 3);
        // Found under machine 4, the target row's number, although the source stored it under 3.
        // The zero byte at the start shows that the data is not cut as text.
        const auto* finger = copied.find(5, 4, 0);
        QVERIFY(finger);
        QCOMPARE(finger->content.data, QByteArray("\x00\x10 thumb", 8));
        const auto* card = copied.find(5, 4, 11);
        QVERIFY(card);
        QCOMPARE(card->content.data, QByteArray("777"));
        const auto* password = copied.find(6, 4, 10);
        QVERIFY(password);
        // A password travels as a number in its own field, while finger and card use the data
        // bytes.
        QCOMPARE(password->content.password, 4321);
        QCOMPARE(copied.names.value(5), QStringLiteral("ALİ ŞAHİN"));
        // Without a card holder the name written is a single blank, not an empty text or a missing
        // entry.
        QCOMPARE(copied.names.value(6), QStringLiteral(" "));
    }

    void pushNames_data()
    {
        QTest::addColumn<TerminalRow>("row");
        QTest::newRow("ZK") << kZkRow;
        QTest::newRow("SMACKBIO") << kSbRow;
        // Same terminal as the row before with only the brand changed, so both brand names must
        // lead to the SMACKBIO path.
        TerminalRow sb2 = kSbRow;
        sb2.brand = QStringLiteral("SMACKBIO2");
        QTest::newRow("SMACKBIO2") << sb2;
    }
    // Writes the KART names to the terminal the users are already on. On ZK the other user fields
    // are checked as well, because privilege 3 drops to 0 while the card and the disabled state
    // have to survive.
    void pushNames()
    {
        QFETCH(TerminalRow, row);
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        StoredToolCardHolders holders(*m_db->tr, QString());
        QCOMPARE(TerminalUserTools(zkControl, sbControl, recorder()).pushNames(row, holders), Outcome::Done);
        if (row.brand == QStringLiteral("ZKSOFTWARE")) {
            const auto users = zk(kZkSource, [](ZkTerminalState& s) { return s.users; });
            QCOMPARE(users[0].name, cp1254(QStringLiteral("ALİ ŞAHİN")));
            QCOMPARE(users[1].name, QByteArray(" "));
            QCOMPARE(users[0].privilege, 0);
            QCOMPARE(users[0].card, 777u);
            QVERIFY(!users[1].enabled);
        } else {
            const auto names = sb(kSbSource, [](SbTerminalState& s) { return s.names; });
            QCOMPARE(names.value(5), QStringLiteral("ALİ ŞAHİN"));
            QCOMPARE(names.value(6), QStringLiteral(" "));
        }
    }

    // Brings terminal users into KART. User 5 is skipped as already present, and user 6 is added
    // with a split name, the next number and the cooperative value given to holders.
    void importUsers()
    {
        // Sets the highest SIRA to 7 so that the next number is 8. With one row in the table, a
        // number taken from the row count would be 2 and would fail below.
        m_db->exec("UPDATE KART SET SIRA = 7 WHERE KARTNO = 5");
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        StoredToolCardHolders holders(*m_db->tr, QStringLiteral("3"));
        TerminalUserTools tools(zkControl, sbControl, recorder());
        QCOMPARE(tools.importUsers(kZkRow, holders), Outcome::Done);
        // The whole list is compared, so an extra, missing or reordered status text fails the
        // test. This must come before the second import, which would append to the same list.
        QCOMPARE(m_status,
                 QStringList({TerminalUserTools::connectingText(), TerminalUserTools::connectedText(),
                              TerminalUserTools::importingText()}));
        // User 5 is already a card holder; user 6 comes in with a three-word name.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM KART").toInt(), 2);
        QCOMPARE(m_db->scalar("SELECT ADI FROM KART WHERE KARTNO = 6").toString(), QStringLiteral("VELI"));
        QCOMPARE(m_db->scalar("SELECT SOYADI FROM KART WHERE KARTNO = 6").toString(),
                 QStringLiteral("CAN AK"));
        QCOMPARE(m_db->scalar("SELECT SIRA FROM KART WHERE KARTNO = 6").toInt(), 8);
        // The member number repeats the new SIRA, 8, as text.
        QCOMPARE(m_db->scalar("SELECT UYENO FROM KART WHERE KARTNO = 6").toString(), QStringLiteral("8"));
        // This is the "3" handed to StoredToolCardHolders above.
        QCOMPARE(m_db->scalar("SELECT KOOPID FROM KART WHERE KARTNO = 6").toString(), QStringLiteral("3"));
        QCOMPARE(m_db->scalar("SELECT ISLEM FROM KART WHERE KARTNO = 6").toString(),
                 QStringLiteral("NORMAL"));
        // A second import adds nothing.
        QCOMPARE(tools.importUsers(kZkRow, holders), Outcome::Done);
        // Both numbers, 5 and 6, are now found in KART, so the import can be repeated without
        // duplicates.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM KART").toInt(), 2);
        // SMACKBIO terminals are not imported from.
        QCOMPARE(tools.importUsers(kSbRow, holders), Outcome::NotAttempted);
    }

    // The first word becomes the first name and everything after it the surname, both in capitals:
    // "ali veli can" gives "ALI" and "VELI CAN".
    void splitTerminalName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("surname");
        QTest::newRow("two words") << "ali veli"
                                   << "ALI"
                                   << "VELI";
        QTest::newRow("three words") << "ali veli can"
                                     << "ALI"
                                     << "VELI CAN";
        QTest::newRow("one word") << "ayse"
                                  << "AYSE"
                                  << "";
        // Only the letters a to z are raised, whatever the locale. In "şükrü" just k and r change,
        // which gives "şüKRü".
        QTest::newRow("Turkish letters stay") << "şükrü ılgın"
                                              << "şüKRü"
                                              << "ıLGıN";
        // A run of blanks separates like a single one, and the trailing blank leaves nothing in
        // the surname.
        QTest::newRow("blanks around") << "ali   veli "
                                       << "ALI"
                                       << "VELI";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void splitTerminalName()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, surname);
        const auto [f, s] = yt::cardholders::splitTerminalName(name);
        QCOMPARE(f, first);
        QCOMPARE(s, surname);
    }

    void deleteAndWipe_data()
    {
        QTest::addColumn<TerminalRow>("row");
        QTest::addColumn<bool>("wipe");
        QTest::newRow("delete on ZK") << kZkRow << false;
        QTest::newRow("delete on SMACKBIO") << kSbRow << false;
        QTest::newRow("wipe ZK") << kZkRow << true;
        QTest::newRow("wipe SMACKBIO") << kSbRow << true;
    }
    // Removes person 5 or everybody. After a delete exactly user 6 must be left; after a wipe
    // nobody.
    void deleteAndWipe()
    {
        QFETCH(TerminalRow, row);
        QFETCH(bool, wipe);
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        TerminalUserTools tools(zkControl, sbControl, recorder());
        QCOMPARE(wipe ? tools.wipe(row) : tools.deletePerson(row, 5), Outcome::Done);
        if (row.brand == QStringLiteral("ZKSOFTWARE")) {
            const auto ids = zk(kZkSource, [](ZkTerminalState& s) {
                QStringList ids;
                for (const auto& u : s.users)
                    ids.append(u.id);
                return ids;
            });
            QCOMPARE(ids, wipe ? QStringList() : QStringList({"6"}));
            // Zero holds for the delete as well, because both templates belonged to user 5.
            // Templates left behind would show here.
            QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.templates.size(); }), 0);
        } else {
            const auto users = sb(kSbSource, [](SbTerminalState& s) {
                QList<int> users;
                for (const auto& e : s.enrollments)
                    users.append(e.id.user);
                return users;
            });
            // The list has one entry per enrollment, so a single 6 proves that both of user 5's
            // entries, finger and card, are gone.
            QCOMPARE(users, wipe ? QList<int>() : QList<int>({6}));
        }
    }

    void removeAdministratorsOnTheRowsPort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("the terminal's port") << "5005" << Outcome::Done;
        QTest::newRow("a port nothing answers on") << "5006" << Outcome::NoLink;
    }
    void removeAdministratorsOnTheRowsPort()
    {
        QFETCH(QString, port);
        QFETCH(Outcome, outcome);
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        TerminalUserTools tools(zkControl, sbControl, recorder());
        TerminalRow row = kSbRow;
        row.port = port;
        QCOMPARE(tools.removeAdministrators(row), outcome);
    }

    // Keeps two failures apart: NoLink when a terminal does not answer, and NotAttempted when the
    // brand is not one the tools handle.
    void noLinkIsNoSuccess()
    {
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        TerminalUserTools tools(zkControl, sbControl, recorder());
        QCOMPARE(tools.deletePerson(kNobodyRow, 5), Outcome::NoLink);
        QCOMPARE(m_status.last(), TerminalUserTools::noLinkText());
        // The address still leads to a live terminal, so the brand alone has to stop the wipe. The
        // user count at the end confirms that nothing was cleared.
        TerminalRow other = kZkRow;
        other.brand = QStringLiteral("GOLDENKEY");
        QCOMPARE(tools.wipe(other), Outcome::NotAttempted);
        QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.users.size(); }), 2);
    }

    // Each window: a wrong code ends the program before any terminal call; a right one shows the
    // "Tebrikler" box, then the work and its final status.
    void windowGuard_data()
    {
        // The key picks the window class in windowGuard. Any text not named there falls to the
        // last branch, so a new row also needs its own branch.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("approval");
        QTest::addColumn<QString>("done");
        QTest::newRow("person delete") << "bilgisil"
                                       << "Bilg Bilgilerini Cihazla Silme İşlemi Onaylandı.Tebrikler ..!"
                                       << "Cihazdaki Bilgi Silindi";
        QTest::newRow("clear") << "tumbilgisil"
                               << "Bilg Bilgilerini Cihazla Silme İşlemi Onaylandı.Tebrikler ..!"
                               << "Cihazdaki Tüm Bilgi Silindi";
        QTest::newRow("administrators") << "yoneticikaldir"
                                        << "Cihazdan Yönetici Kaldırma İşleminiz Onaylandı.Tebrikler ..!"
                                        << "Cihazdan Yönetici Kaldırıldı";
        QTest::newRow("import") << "bilgigetir"
                                << "Cihazdaki Bilgileri Programa Aktarma İşlemi Onaylandı.Tebrikler ..!"
                                << "Cihazdaki Bilgileri Programa Aktarıldı";
        QTest::newRow("push") << "bilgiesitle"
                              << "Bilg Bilgilerini Cihazla Eşitleme İşlemi Onaylandı.Tebrikler ..!"
                              << "Bilgisayardaki Ad ve Soyad Bilgileri Cihaza Aktarıldı";
        QTest::newRow("copy") << "veriaktar"
                              << "Cihazlara Veri Aktarma Başlatma İşleminiz Onaylandı.Tebrikler ..!"
                              << "Cihaza Veriler Aktarıldı";
    }
    // Runs each window twice on the same data, first with a wrong code and then with the right
    // one.
    void windowGuard()
    {
        QFETCH(QString, window);
        QFETCH(QString, approval);
        QFETCH(QString, done);
        addTerminalRows();
        // Taken before any window opens, as the measure for the claim that a wrong code leaves the
        // terminal's users unchanged.
        const QList<yt::terminal::ZkUser> before = zk(kZkSource, [](ZkTerminalState& s) { return s.users; });

        // The wrong code goes first: it must change nothing, so the second pass still finds the
        // terminal as init left it. The other order would compare against data already altered by
        // the tool.
        for (const bool right : {false, true}) {
            m_boxes.clear();
            m_ended = false;
            yt::app::Ending::reset();
            yt::app::Ending::setHook([this] { m_ended = true; });
            std::unique_ptr<TerminalToolWindow> w;
            auto& tr = *m_db->tr;
            if (window == "bilgisil")
                w = std::make_unique<Tfrmbilgisil>(tr);
            else if (window == "tumbilgisil")
                w = std::make_unique<Tfrmtumbilgisil>(tr);
            else if (window == "yoneticikaldir")
                w = std::make_unique<Tfrmyoneticikaldir>(tr);
            else if (window == "bilgigetir")
                w = std::make_unique<Tfrmbilgigetir>(tr, QStringLiteral("1"));
            else if (window == "bilgiesitle")
                w = std::make_unique<Tfrmbilgiesitle>(tr);
            else
                w = std::make_unique<Tfrmveriaktar>(tr);
            // Options and guard are set before run, which uses both the code check and the
            // terminal.
            w->setTerminalOptions(quickOptions());
            w->setAccessGuard(yt::app::AccessGuard([](const QString& typed) { return typed == kCode; }));
            w->show();
            // Positions in the list, not row numbers: 0 is the source and 1 the target. Both are
            // set for every window through the common base, so the loop needs no special case.
            w->chooseTerminal(0);
            w->chooseTarget(1);
            w->setPersonText(QStringLiteral("5"));
            QCOMPARE(w->terminalText(), kZkRow.name);
            w->setAccessText(right ? kCode : QStringLiteral("0000"));
            w->run();
            QCOMPARE(m_ended, !right);
            if (!right) {
                // No box at all, not even a refusal, may appear before the program ends.
                QVERIFY(m_boxes.shown().isEmpty());
                QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.users; }), before);
                QCOMPARE(w->statusText(), QString());
                continue;
            }
            // Exactly one box: the approval. The result of the work is told in the status text and
            // not in a second box.
            QCOMPARE(m_boxes.shown().size(), 1);
            QCOMPARE(m_boxes.shown()[0].title, QStringLiteral("Tebrikler"));
            QCOMPARE(m_boxes.shown()[0].text, approval);
            QCOMPARE(w->statusText(), done);
        }
    }

    // What a window does when approved without a complete choice of terminals. The third row has a
    // source but no target.
    void windowNeedsTerminal_data()
    {
        QTest::addColumn<bool>("warns");
        QTest::addColumn<bool>("copyWithoutTarget");
        QTest::newRow("import warns") << true << false;
        QTest::newRow("clear says nothing") << false << false;
        QTest::newRow("copy without a target warns") << true << true;
    }
    void windowNeedsTerminal()
    {
        QFETCH(bool, warns);
        QFETCH(bool, copyWithoutTarget);
        addTerminalRows();
        std::unique_ptr<TerminalToolWindow> w;
        if (copyWithoutTarget)
            w = std::make_unique<Tfrmveriaktar>(*m_db->tr);
        else if (warns)
            w = std::make_unique<Tfrmbilgigetir>(*m_db->tr, QString());
        else
            w = std::make_unique<Tfrmtumbilgisil>(*m_db->tr);
        // Accepts any code, so the run gets past the guard and the missing choice is what decides
        // the outcome.
        w->setAccessGuard(yt::app::AccessGuard([](const QString&) { return true; }));
        w->show();
        if (copyWithoutTarget)
            w->chooseTerminal(0);
        w->run();
        const QStringList texts = m_boxes.texts();
        // The approval box comes first in every case. A warning makes the count 2; the window that
        // stays silent leaves it at 1.
        QCOMPARE(texts.size(), warns ? 2 : 1);
        if (warns)
            QCOMPARE(texts.last(), QStringLiteral("Lütfen Cihaz Seçiniz..."));
        QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.users.size(); }), 2);
    }

    void pickersDropDownTheirColumns()
    {
        addTerminalRows();
        Tfrmveriaktar w(*m_db->tr);
        w.show();
        const QList<yt::ui::LookupEdit*> pickers = w.findChildren<yt::ui::LookupEdit*>();
        QCOMPARE(pickers.size(), 3); // source, target, person
        for (const yt::ui::LookupEdit* picker : pickers) {
            const QTableView* view = picker->popupView();
            QStringList captions, first;
            for (int visual = 0; visual < view->model()->columnCount(); ++visual) {
                const int c = view->horizontalHeader()->logicalIndex(visual);
                if (view->isColumnHidden(c))
                    continue;
                captions << view->model()->headerData(c, Qt::Horizontal).toString();
                first << view->model()->index(0, c).data().toString();
            }
            const bool person = captions.value(0) == QStringLiteral("Parmak İzi No");
            QCOMPARE(captions, person ? QStringList({"Parmak İzi No", "Adı", "Soyadı"})
                                      : QStringList({"Cihaz No", "Cihaz Adı", "IP Adresi"}));
            QCOMPARE(first, person ? QStringList({"5", "ALİ", "ŞAHİN"})
                                   : QStringList({"11", "Kaynak ZK", kZkSource}));
        }
    }

    void personDeleteNeedsNumber()
    {
        addTerminalRows();
        Tfrmbilgisil w(*m_db->tr);
        w.setAccessGuard(yt::app::AccessGuard([](const QString&) { return true; }));
        w.show();
        w.chooseTerminal(0);
        w.setPersonText(QStringLiteral("beş"));
        w.run();
        QCOMPARE(m_boxes.texts().last(), QStringLiteral("Kişi: \"beş\" geçerli bir tam sayı değil."));
        QCOMPARE(zk(kZkSource, [](ZkTerminalState& s) { return s.users.size(); }), 2);
    }
};

// The windows are widgets and need a full QApplication, so the variant without a GUI would not do
// here.
QTEST_MAIN(TestTerminalTools)
#include "tst_terminaltools.moc"
