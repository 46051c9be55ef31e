/*
 * Checks GirisKontrolu against real PERSONEL rows: which pairs of name and password are accepted,
 * which code and full name come back, and how a password stored in the clear becomes a hash.
 * init() builds a new fixture, database and transaction before each test function and data row.
 * Tests call fill() themselves, because one of them first needs the table without users. The login
 * check works in the same transaction that wrote the users, while the hash test also looks through
 * a second attachment.
 */
#include "shellfixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/passwordhash.h"
#include "shell/logincheck.h"

#include <QTest>

using yt::sys::PasswordHash;

namespace
{

// Stores parola exactly as given, so the caller decides between a hash and clear text. A null
// first or last name becomes SQL null, whereas an empty but non-null string would be stored as
// text. Nothing is committed here; fill() does that once after its last user.
void addUser(yt::db::Transaction& tr, int sira, const QString& kullanici, const QString& parola,
             const QString& ad, const QString& soyad)
{
    yt::db::Query q(tr, QStringLiteral("insert into PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) "
                                       "values (:S, :K, :P, :A, :SO)"));
    q.bindValue(QStringLiteral("S"), sira);
    q.bindValue(QStringLiteral("K"), kullanici);
    q.bindValue(QStringLiteral("P"), parola);
    q.bindValue(QStringLiteral("A"), ad.isNull() ? QVariant() : QVariant(ad));
    q.bindValue(QStringLiteral("SO"), soyad.isNull() ? QVariant() : QVariant(soyad));
    q.execute();
}

// Gives a null string when no row has this SIRA, which then fails the isHash() check instead of
// passing unnoticed.
QString storedPassword(yt::db::Transaction& tr, int sira)
{
    yt::db::Query q(tr, QStringLiteral("select PAROLA from PERSONEL where SIRA = :S"));
    q.bindValue(QStringLiteral("S"), sira);
    q.execute();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class TestLoginCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // The transaction works on the database, and the database on the fixture's file, so the
    // members are declared in that order and C++ destroys them in reverse.
    std::unique_ptr<yt::db::Database> m_db;
    std::unique_ptr<yt::db::Transaction> m_tr;

    void fill()
    {
        addUser(*m_tr, 1, QStringLiteral("ayse"), PasswordHash::hash(QStringLiteral("gizli")),
                QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
        addUser(*m_tr, 2, QStringLiteral("isimsiz"), PasswordHash::hash(QStringLiteral("p")), QString(),
                QString());
        // Two rows with one name: the first that matches wins.
        addUser(*m_tr, 3, QStringLiteral("ikiz"), PasswordHash::hash(QStringLiteral("bir")),
                QStringLiteral("Bir"), QStringLiteral("İkiz"));
        addUser(*m_tr, 4, QStringLiteral("ikiz"), PasswordHash::hash(QStringLiteral("iki")),
                QStringLiteral("İki"), QStringLiteral("İkiz"));
        // A password kept in the clear from before.
        addUser(*m_tr, 5, QStringLiteral("eski"), QStringLiteral("eski123"), QStringLiteral("Eski"),
                QString());
        // Commits the five users but keeps the transaction usable, so m_tr can go on to serve the
        // login check.
        m_tr->commitRetaining();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_db = yt::testsupport::openTestDatabase(m_fixture->mainFile());
        m_tr = std::make_unique<yt::db::Transaction>(*m_db);
    }

    // Releases from the inside out: the transaction before its database, and the database before
    // the fixture that owns the file.
    void cleanup()
    {
        m_tr.reset();
        m_db.reset();
        m_fixture.reset();
    }

    void check_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("adSoyad");
        QTest::newRow("right") << "ayse"
                               << "gizli" << true << "ayse"
                               << "Ayşe Kaya";
        // Blanks at the end of the typed password are ignored, while the next row shows that a
        // leading blank counts and leads to a refusal.
        QTest::newRow("trailing blanks of the password") << "ayse"
                                                         << "gizli  " << true << "ayse"
                                                         << "Ayşe Kaya";
        QTest::newRow("leading blank is part of it") << "ayse"
                                                     << " gizli" << false << ""
                                                     << "Admin";
        QTest::newRow("wrong password") << "ayse"
                                        << "gizl" << false << ""
                                        << "Admin";
        QTest::newRow("letter case of the password") << "ayse"
                                                     << "GIZLI" << false << ""
                                                     << "Admin";
        QTest::newRow("unknown user") << "mehmet"
                                      << "gizli" << false << ""
                                      << "Admin";
        // A user with neither name gets "Admin", the same text as a refused login. The full name
        // alone therefore can't tell the two apart; kabul and the code do.
        QTest::newRow("user without names") << "isimsiz"
                                            << "p" << true << "isimsiz"
                                            << "Admin";
        QTest::newRow("first of two rows") << "ikiz"
                                           << "bir" << true << "ikiz"
                                           << "Bir İkiz";
        // "iki" does not match row 3, the first "ikiz", so the check has to go on to row 4.
        // Stopping at the first row with the right name would refuse this user.
        QTest::newRow("second of two rows") << "ikiz"
                                            << "iki" << true << "ikiz"
                                            << "İki İkiz";
        // The full name is first name, blank, last name. With a null last name the blank remains,
        // hence "Eski " with a trailing space.
        QTest::newRow("clear stored password") << "eski"
                                               << "eski123" << true << "eski"
                                               << "Eski ";
        QTest::newRow("clear stored password, wrong") << "eski"
                                                      << "eski12" << false << ""
                                                      << "Admin";
        QTest::newRow("a hash typed as password") << "eski"
                                                  << "$2b$04$abc" << false << ""
                                                  << "Admin";
        // The fallback word is accepted although no PERSONEL row has that name, so there is no
        // user code to return. It has to stand in both fields, as the next row shows.
        QTest::newRow("fallback word in both") << "ilk"
                                               << "ilk" << true << ""
                                               << "Admin";
        QTest::newRow("fallback word as user only") << "ilk"
                                                    << "x" << false << ""
                                                    << "Admin";
        QTest::newRow("empty input") << ""
                                     << "" << false << ""
                                     << "Admin";
    }

    void check()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(bool, kabul);
        QFETCH(QString, kod);
        QFETCH(QString, adSoyad);
        fill();
        // The fallback comparison is handed in as a function. The lambda reaches the settings
        // through m_fixture, which therefore has to outlive this object.
        const GirisKontrolu login(
            *m_tr, [this](const QString& t) { return m_fixture->settings->fallbackWordMatches(t); });
        const GirisSonucu result = login.check(kullanici, parola);
        QCOMPARE(result.kabul, kabul);
        QCOMPARE(result.kullaniciKodu, kod);
        QCOMPARE(result.adSoyad, adSoyad);
    }

    void clearPasswordIsReplacedByItsHash()
    {
        fill();
        // With an empty function there is no fallback word, so acceptance here has to come from
        // the stored row.
        const GirisKontrolu login(*m_tr, {});
        QVERIFY(login.check(QStringLiteral("eski"), QStringLiteral("eski123")).kabul);
        // Seen from another attachment: committed, and a hash now.
        auto other = yt::testsupport::openTestDatabase(m_fixture->mainFile());
        yt::db::Transaction tr(*other);
        const QString stored = storedPassword(tr, 5);
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(QStringLiteral("eski123"), stored));
        // The same login object now meets the hash instead of the clear text: the right password
        // still passes and one that lacks the last character is still refused.
        QVERIFY(login.check(QStringLiteral("eski"), QStringLiteral("eski123")).kabul);
        QVERIFY(!login.check(QStringLiteral("eski"), QStringLiteral("eski12")).kabul);
    }

    void unsetFallbackMatchesNothing()
    {
        m_fixture->settings->setText(ShellFixture::Item::FallbackWord, QString());
        QVERIFY(GirisKontrolu::kullaniciYok(*m_tr));
        const GirisKontrolu login(
            *m_tr, [this](const QString& t) { return m_fixture->settings->fallbackWordMatches(t); });
        // An unset word and an empty field are equal as text, so a plain comparison would accept
        // two empty fields. The expected answer is a refusal, even while the table has no users.
        QVERIFY(!login.check(QString(), QString()).kabul);
        fill();
        QVERIFY(!GirisKontrolu::kullaniciYok(*m_tr));
    }
};

// Provides a core application without a GUI, which is enough because no window is created here.
QTEST_GUILESS_MAIN(TestLoginCheck)
#include "tst_logincheck.moc"
