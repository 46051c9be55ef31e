#include "playedterminals.h"

#include "cardholders/terminalcheck.h"
#include "cardholders/terminalrules.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <QTest>

using namespace yt::cardholders;
using yt::terminal::SbTerminalState;
using yt::terminal::ZkTerminalState;

// Both types are used as test data columns, which go through the meta-type system.
Q_DECLARE_METATYPE(yt::cardholders::TerminalRow)
Q_DECLARE_METATYPE(yt::cardholders::AdministratorRemoval::Outcome)

namespace
{
// Terminals of this test only: ZK at .2, SMACKBIO at .3; .9 answers nothing.
const QString kZk = QStringLiteral("127.0.41.2");
const QString kSb = QStringLiteral("127.0.41.3");
const QString kNobody = QStringLiteral("127.0.41.9");

yt::terminal::TerminalOptions quickOptions()
{
    return PlayedTerminals::quickOptions();
}
} // namespace

// The records window's connection test and administrator removal against played terminals.
class TestTerminalCheck : public QObject
{
    Q_OBJECT

    PlayedTerminals m_terminals{kZk, kSb};

    // These two run a function on the state of the played terminal and hand back its result. The
    // plain auto return type yields a value, so a test that returns s.users compares a copy.
    template <class F> auto zk(F&& f) { return m_terminals.zk(std::forward<F>(f)); }
    template <class F> auto sb(F&& f) { return m_terminals.sb(std::forward<F>(f)); }

private slots:
    // Starts the terminals once for all tests; the error text is shown if that fails.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_terminals.start(&error), qPrintable(error));
    }

    void init()
    {
        // Users 1 and 3 start with privileges 3 and 2, user 2 with 0 and disabled. Password, card
        // number, enabled flag and finger template are there so that the removal test can show
        // they survive.
        zk([](ZkTerminalState& s) {
            s.clearAll();
            s.writeUser({1, QStringLiteral("5"), "ALI", "12", 3, true, 777});
            s.writeUser({2, QStringLiteral("6"), "VELI", "", 0, false, 0});
            s.writeUser({3, QStringLiteral("7"), "AYSE", "", 2, true, 55});
            s.writeTemplate(1, 0, QByteArray("finger-of-ali"));
        });
        // An enrollment holds the privilege twice, in its id and in its content, and the removal
        // has to clear both. The first two entries start as administrator entries, the third does
        // not.
        sb([](SbTerminalState& s) {
            s.wipe();
            s.write({5, 1, 0, 1, 1}, {1, QByteArray("finger"), 0});
            s.write({5, 1, 11, 1, 1}, {1, QByteArray("777"), 0});
            s.write({6, 1, 0, 0, 1}, {0, QByteArray("finger"), 0});
        });
    }

    void connectionTest_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("connects");
        QTest::newRow("ZKSOFTWARE") << "ZKSOFTWARE" << kZk << "4370" << true;
        // The row says 5005, yet the connection must succeed, so the port of the row is ignored
        // for this brand. For SMACKBIO below the port of the row does decide.
        QTest::newRow("MAGICPASS on the ZK port whatever the row says")
            << "MAGICPASS" << kZk << "5005" << true;
        QTest::newRow("SMACKBIO on the row's port") << "SMACKBIO" << kSb << "5005" << true;
        QTest::newRow("SMACKBIO, wrong port in the row") << "SMACKBIO" << kSb << "4370" << false;
        QTest::newRow("SMACKBIO, port not a number") << "SMACKBIO" << kSb << "x5005" << false;
        // The address belongs to a terminal that answers, so the failure can only come from the
        // brand. The same holds for SMACKBIO2 in the next row.
        QTest::newRow("GOLDENKEY is never tested") << "GOLDENKEY" << kZk << "5005" << false;
        QTest::newRow("SMACKBIO2 is never tested") << "SMACKBIO2" << kSb << "5005" << false;
        QTest::newRow("terminal that does not answer") << "ZKSOFTWARE" << kNobody << "4370" << false;
        QTest::newRow("serial port 3") << "ZKSOFTWARE"
                                       << "com3"
                                       << "4370" << false;
        QTest::newRow("serial without a port digit") << "SMACKBIO"
                                                     << "COM"
                                                     << "5005" << false;
    }
    void connectionTest()
    {
        QFETCH(QString, brand);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, connects);

        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        ConnectionTest test(zkControl, sbControl);
        const TerminalRow row{1, 1, QStringLiteral("Kapı"), brand, address, port};

        QCOMPARE(test.toggle(row),
                 connects ? ConnectionTest::Outcome::Connected : ConnectionTest::Outcome::Failed);
        QCOMPARE(test.isConnected(), connects);
        // Exactly one control may hold the link: the ZK one for the ZK brands, the other for
        // SMACKBIO. After a failure neither may.
        const bool viaZk = connects && isZk(brand);
        QCOMPARE(zkControl.isConnected(), viaZk);
        QCOMPARE(sbControl.isLinked(1), connects && !viaZk);
        // With no link open there is nothing for a second press to close.
        if (!connects)
            return;
        // The machine number comes from the row, whose second field is 1; a serial address behaves
        // differently, see serialTestKeepsMachine4370().
        QCOMPARE(test.machine(), 1);
        // The second press closes what the first opened.
        QCOMPARE(test.toggle(row), ConnectionTest::Outcome::Closed);
        QVERIFY(!test.isConnected());
        QVERIFY(!zkControl.isConnected());
        QVERIFY(!sbControl.isLinked(1));
        // After closing, the ZK terminal must be left enabled, otherwise it would stay out of use
        // for its card holders.
        if (viaZk)
            QVERIFY(zk([](ZkTerminalState& s) { return s.enabled; }));
    }

    void serialTestKeepsMachine4370()
    {
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        ConnectionTest test(zkControl, sbControl);
        // A serial address goes to the ZK control even though the brand is SMACKBIO. The 3 in
        // "Com3" becomes its port number, and the machine number is 4370 instead of the row's 1,
        // although the attempt fails.
        QCOMPARE(test.toggle({1, 1, QStringLiteral("Seri"), QStringLiteral("SMACKBIO"),
                              QStringLiteral("Com3"), QStringLiteral("5005")}),
                 ConnectionTest::Outcome::Failed);
        QCOMPARE(zkControl.CommPort(), 3);
        QCOMPARE(test.machine(), 4370);
    }

    void removeZkAdministrators_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("ZKSOFTWARE") << "ZKSOFTWARE";
        QTest::newRow("MAGICPASS") << "MAGICPASS";
    }
    void removeZkAdministrators()
    {
        QFETCH(QString, brand);
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        AdministratorRemoval removal(zkControl, sbControl);
        QCOMPARE(
            removal.run({1, 1, QStringLiteral("Kapı"), brand, kZk, QStringLiteral("5005")}, kSmackBioPort),
            AdministratorRemoval::Outcome::Done);

        const QList<yt::terminal::ZkUser> users = zk([](ZkTerminalState& s) { return s.users; });
        QCOMPARE(users.size(), 3);
        for (const auto& u : users)
            QCOMPARE(u.privilege, 0);
        // Names, passwords, cards, enabled flags and templates stay as they were.
        const auto* ali = &users[0];
        QCOMPARE(ali->name, QByteArray("ALI"));
        QCOMPARE(ali->password, QByteArray("12"));
        QCOMPARE(ali->card, 777u);
        QVERIFY(!users[1].enabled);
        QCOMPARE(users[2].card, 55u);
        QCOMPARE(zk([](ZkTerminalState& s) {
                     return s.templates.value({1, 0});
                 }),
                 QByteArray("finger-of-ali"));
    }

    void removeSmackBioAdministrators()
    {
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        AdministratorRemoval removal(zkControl, sbControl);
        QCOMPARE(removal.run(
                     {1, 1, QStringLiteral("Kapı"), QStringLiteral("SMACKBIO"), kSb, QStringLiteral("4370")},
                     kSmackBioPort),
                 AdministratorRemoval::Outcome::Done);
        const auto enrollments = sb([](SbTerminalState& s) { return s.enrollments; });
        QCOMPARE(enrollments.size(), 3);
        for (const auto& e : enrollments) {
            QCOMPARE(e.id.privilege, 0);
            QCOMPARE(e.content.privilege, 0);
        }
        QCOMPARE(enrollments[1].content.data, QByteArray("777"));
    }

    void removalLeavesTerminalAlone_data()
    {
        QTest::addColumn<TerminalRow>("row");
        QTest::addColumn<AdministratorRemoval::Outcome>("outcome");
        using O = AdministratorRemoval::Outcome;
        QTest::newRow("row without a name")
            << TerminalRow{1, 1, "", "ZKSOFTWARE", kZk, "4370"} << O::NotAttempted;
        QTest::newRow("other brand") << TerminalRow{1, 1, "Kapı", "GOLDENKEY", kZk, "4370"}
                                     << O::NotAttempted;
        QTest::newRow("no answer") << TerminalRow{1, 1, "Kapı", "ZKSOFTWARE", kNobody, "4370"} << O::NoLink;
        QTest::newRow("SMACKBIO, machine number unlike the row's")
            << TerminalRow{1, 2, "Kapı", "SMACKBIO", kSb, "5005"} << O::Failed;
    }
    void removalLeavesTerminalAlone()
    {
        QFETCH(TerminalRow, row);
        QFETCH(AdministratorRemoval::Outcome, outcome);
        CZKEM zkControl(quickOptions());
        SBXPC sbControl(quickOptions());
        QCOMPARE(AdministratorRemoval(zkControl, sbControl).run(row, kSmackBioPort), outcome);
        QCOMPARE(zk([](ZkTerminalState& s) { return s.users.value(0).privilege; }), 3);
        QCOMPARE(sb([](SbTerminalState& s) { return s.enrollments.value(0).id.privilege; }), 1);
    }

private:
    // The test's own list of brands that go through the ZK control. The comparison is exact, and a
    // brand missing here would be expected on the SMACKBIO control.
    static bool isZk(const QString& brand) { return brand == "ZKSOFTWARE" || brand == "MAGICPASS"; }
};

QTEST_GUILESS_MAIN(TestTerminalCheck)
#include "tst_terminalcheck.moc"
