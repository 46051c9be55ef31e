/*
 * Checks the decisions around a workstation's role with plain tables, without a database or a
 * window. role() covers whether a register value leads to a connection attempt and which role
 * follows from its outcome. pointing() covers which file the main connection moves to for a chosen
 * operator, or that it stays where it is. The role in the second table is given as input and not
 * taken from the first function, so the two decisions are tested apart.
 */
#include "platform/sys/pathmapper.h"
#include "shell/workstationrole.h"

#include <QTest>

// The workstation's role and where the operator choice points the main connection.
class TestLoginRole : public QObject
{
    Q_OBJECT

private slots:
    // "opened" is the outcome of an attempt and "tried" says whether one is made at all. Without
    // an address nothing is tried, so opened is false in those rows.
    void role_data()
    {
        QTest::addColumn<QString>("registerValue");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("tried");
        QTest::addColumn<QString>("role");
        QTest::newRow("no address") << "" << false << false << "server";
        // A null string has to behave like an empty one: no attempt, and the station is its own
        // server.
        QTest::newRow("null address") << QString() << false << false << "server";
        QTest::newRow("server reached") << "192.168.1.5" << true << true << "client";
        // An address alone does not make a client. If the attempt fails, the station takes the
        // server role and works on its local file.
        QTest::newRow("server unreachable") << "192.168.1.5" << false << true << "server";
    }

    void role()
    {
        QFETCH(QString, registerValue);
        QFETCH(bool, opened);
        QFETCH(bool, tried);
        QFETCH(QString, role);
        QCOMPARE(sunucuDenenir(registerValue), tried);
        QCOMPARE(makinaRolu(registerValue, opened), role);
    }

    void pointing_data()
    {
        QTest::addColumn<QString>("oda");
        QTest::addColumn<QString>("currentRegister");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("expected"); // "-" : database stays where it is
        QTest::newRow("server, main file") << "C:\\QavYemekhane\\QAVKOOP.GDB"
                                           << ""
                                           << "server"
                                           << "C:\\QavYemekhane\\QAVKOOP.GDB";
        // The path is matched without regard to letter case but handed back as it was stored, not
        // in a normalised spelling.
        QTest::newRow("server, second file lower case") << "c:\\qavyemekhane\\qavkoop2.gdb"
                                                        << ""
                                                        << "server"
                                                        << "c:\\qavyemekhane\\qavkoop2.gdb";
        QTest::newRow("server, tenth file") << "C:\\QavYemekhane\\QavKoop10.GDB"
                                            << ""
                                            << "server"
                                            << "C:\\QavYemekhane\\QavKoop10.GDB";
        QTest::newRow("server, blanks around") << "  C:\\QavYemekhane\\QAVKOOP1.GDB "
                                               << ""
                                               << "server"
                                               << "C:\\QavYemekhane\\QAVKOOP1.GDB";
        // Number 10 is accepted above and 11 is refused here, which fixes the upper end of the
        // accepted file numbers.
        QTest::newRow("server, eleventh file") << "C:\\QavYemekhane\\QAVKOOP11.GDB"
                                               << ""
                                               << "server"
                                               << "-";
        QTest::newRow("server, other drive") << "D:\\x\\QAVKOOP2.GDB"
                                             << ""
                                             << "server"
                                             << "-";
        // The file name is an accepted one and the folder begins correctly, yet the path is
        // refused: the folder has to match as a whole, not just as a prefix.
        QTest::newRow("server, sub-folder") << "C:\\QavYemekhane\\Yedek\\QAVKOOP2.GDB"
                                            << ""
                                            << "server"
                                            << "-";
        QTest::newRow("server, empty path") << ""
                                            << ""
                                            << "server"
                                            << "-";
        // The same path is accepted two cases of blanks earlier, where the register is empty. Here
        // the register value alone keeps the connection in place, which is the state after a
        // failed attempt to reach the server.
        QTest::newRow("server whose row names a server") << "C:\\QavYemekhane\\QAVKOOP1.GDB"
                                                         << "192.168.1.5"
                                                         << "server"
                                                         << "-";
        // A client's path is not held against the list of local files: the remote form here and
        // the path on another drive below both pass.
        QTest::newRow("client, remote form") << "192.168.1.5:QAVKOOP1"
                                             << ""
                                             << "client"
                                             << "192.168.1.5:QAVKOOP1";
        // Surrounding blanks are removed for a client too, and a filled register does not hold the
        // connection back as it does for a server.
        QTest::newRow("client, plain local path as stored") << " C:\\QavYemekhane\\QAVKOOP1.GDB"
                                                            << "192.168.1.5"
                                                            << "client"
                                                            << "C:\\QavYemekhane\\QAVKOOP1.GDB";
        QTest::newRow("client, any path") << "D:\\x\\y.GDB"
                                          << ""
                                          << "client"
                                          << "D:\\x\\y.GDB";
    }

    void pointing()
    {
        QFETCH(QString, oda);
        QFETCH(QString, currentRegister);
        QFETCH(QString, rol);
        QFETCH(QString, expected);
        // The mapper has other roots than the stored paths, but the expected results keep their
        // Windows form: the function returns the stored path, not its mapped counterpart.
        const yt::sys::PathMapper paths(QStringLiteral("/veri"), QStringLiteral("/yedekleme"));
        const auto path = operatorDosyasi(oda, currentRegister, rol, paths);
        // A missing value is shown as "-", so "stay where it is" can't be mistaken for a move to
        // an empty path.
        QCOMPARE(path.value_or(QStringLiteral("-")), expected);
    }
};

// No application object is created; the tested functions work on strings alone.
QTEST_APPLESS_MAIN(TestLoginRole)
#include "tst_loginrole.moc"
