/*
 * Checks that a hashed word is matched by exactly that word, that text which is not a hash matches
 * nothing, and that the cost is written into the hash. The cost is shared by the whole process, so
 * initTestCase() lowers it before the first hash is made and costIsInTheHash() ends with it at the
 * minimum again.
 */
#include "platform/sys/passwordhash.h"

#include <QTest>

using yt::sys::PasswordHash;

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PasswordHash::setCost(PasswordHash::kMinimumCost); }

    void verify_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "parola"
                              << "parola" << true;
        QTest::newRow("letter case") << "parola"
                                     << "Parola" << false;
        QTest::newRow("turkish letters") << "şifreİğ"
                                         << "şifreİğ" << true;
        // The two words differ only in İ and I, so folding the letters together before hashing
        // would wrongly let them match.
        QTest::newRow("turkish dotless") << "şifreİğ"
                                         << "şifreIğ" << false;
        QTest::newRow("empty word") << ""
                                    << "" << true;
        QTest::newRow("empty typed") << "parola"
                                     << "" << false;
    }
    void verify()
    {
        QFETCH(QString, clear);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const QString hash = PasswordHash::hash(clear);
        QVERIFY(PasswordHash::isHash(hash));
        QCOMPARE(hash.size(), 60); // fits PERSONEL.PAROLA
        QCOMPARE(PasswordHash::verify(typed, hash), matches);
    }

    // The same word gives a different text each time, so hashes can be compared only through
    // verify().
    void saltsDiffer() { QVERIFY(PasswordHash::hash("a") != PasswordHash::hash("a")); }

    void nonHashNeverMatches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("clear text") << "parola";
        // Has the prefix and cost of a real hash but only 29 of the 60 characters.
        QTest::newRow("truncated hash") << "$2b$04$abcdefghijklmnopqrstuv";
        QTest::newRow("other scheme") << "$6$salt$hash";
    }
    void nonHashNeverMatches()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::isHash(stored));
        // Typing the stored text itself must not match either, or a clear word in the store would
        // work as a password.
        QVERIFY(!PasswordHash::verify(stored, stored));
        QVERIFY(!PasswordHash::verify(QString(), stored));
    }

    void costIsInTheHash()
    {
        PasswordHash::setCost(5);
        QVERIFY(PasswordHash::hash("x").startsWith("$2b$05$"));
        // 1 lies below the minimum and is raised to it.
        PasswordHash::setCost(1);
        QCOMPARE(PasswordHash::cost(), PasswordHash::kMinimumCost);
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
