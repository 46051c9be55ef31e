// The bank journal: a bank's figures over its movements, a row sent to the bank once whatever happens
// around it, and movements refused whole when their texts do not fit an older file's columns.
#include "cardholders/cardholderfixture.h"

#include "finance/bankmovements.h"
#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <QTest>

#include <memory>

using yt::finance::BankMovement;
using yt::sys::Decimal;
namespace BankMovements = yt::finance::BankMovements;

namespace
{

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

class TestBankMovements : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<CardholderFixture>(); }
    void cleanup() { m_f.reset(); }

    // In, out and balance of one bank: its own movements only, every currency in one sum, exactly.
    void figures_data()
    {
        QTest::addColumn<QStringList>("movements"); // bank:direction:amount:currency
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("balance");
        QTest::newRow("no movement") << QStringList{} << "0"
                                     << "0"
                                     << "0";
        QTest::newRow("in and out, mixed currencies")
            << QStringList{"B1:in:500:TL", "B1:in:100:$", "B1:out:200:TL", "B2:in:999:TL", ":in:50:TL"}
            << "600"
            << "200"
            << "400";
        QTest::newRow("cents cancel out exactly")
            << QStringList{"B1:in:0.1:TL", "B1:in:0.2:TL", "B1:out:0.3:TL"} << "0.3"
            << "0.3"
            << "0";
        QTest::newRow("more out than in") << QStringList{"B1:in:10:TL", "B1:out:25.5:€"} << "10"
                                          << "25.5"
                                          << "-15.5";
    }
    void figures()
    {
        QFETCH(QStringList, movements);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, balance);
        for (const QString& m : movements) {
            const QStringList p = m.split(QLatin1Char(':'));
            BankMovement movement;
            movement.bank = p[0];
            movement.incoming = p[1] == QLatin1String("in");
            movement.amount = *Decimal::parse(p[2]);
            movement.currency = p[3];
            BankMovements::add(*m_f->tr, movement);
        }
        const yt::finance::BankFigures f = BankMovements::figures(*m_f->tr, QStringLiteral("B1"));
        QCOMPARE(f.in.toString(), in);
        QCOMPARE(f.out.toString(), out);
        QCOMPARE(f.balance().toString(), balance);
    }

    // A movement writes its direction's amount column only, with the next key of the whole table.
    void movementColumns()
    {
        m_f->exec("INSERT INTO BANKAHAREKET (SIRA, BANKANO) VALUES (7, 'X')");
        BankMovement out{.bank = "B1",
                         .date = QDate(2024, 3, 5),
                         .incoming = false,
                         .amount = dec("118.5"),
                         .member = 0,
                         .kindName = "KIRTASİYE",
                         .name = BankMovements::kGenelOdeme};
        QCOMPARE(BankMovements::add(*m_f->tr, out), 8);
        QCOMPARE(
            m_f->scalar("SELECT ISLEMTIPI || '|' || COALESCE(CAST(BORCTUTAR AS NUMERIC(9, 2)) || '', '-') || "
                        "'|' || CAST(ALACAKTUTAR AS NUMERIC(9, 2)) || '|' "
                        "|| ODETAR || '|' || KARTID || '|' || ACIKLAMA || '|' || ADSOYAD || '|' || "
                        "COALESCE(DEKONT, '-') || '|' || COALESCE(PARABIRIMI, '-') FROM BANKAHAREKET "
                        "WHERE SIRA = 8")
                .toString(),
            QStringLiteral("Çıkış|-|118.50|2024-03-05|0|KIRTASİYE|GENEL ÖDEME|-|-"));
    }

    // A payment sent to its bank twice, or again from a window opened anew (a new read of the row), has
    // one movement and ODEDI 1.
    void postedOnce()
    {
        addPayment(1, 0);
        BankMovement m{
            .bank = "B1", .amount = dec("250"), .member = 3, .name = "AYŞE KAYA", .currency = "TL"};
        QVERIFY(BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(1), m));
        QVERIFY(!BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(1), m));
        m_f->tr->commitRetaining();
        CardholderFixture& f = *m_f;
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 1);
        QCOMPARE(f.committedScalar("SELECT ODEDI FROM ODEME WHERE SIRA = 1").toInt(), 1);
        // A row marked by an earlier program run is not posted again either.
        addPayment(2, 1);
        QVERIFY(!BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(2), m));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 1);
    }

    // A movement that cannot be written leaves the row unmarked, so a later post can still send it.
    void failedMovementLeavesTheRowUnmarked()
    {
        addPayment(1, 0);
        m_f->exec("ALTER TABLE BANKAHAREKET ADD CONSTRAINT NO_B9 CHECK (BANKANO <> 'B9')");
        m_f->tr->commitRetaining();
        BankMovement m{.bank = "B9", .amount = dec("250")};
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError,
                                 BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(1), m));
        QCOMPARE(m_f->scalar("SELECT COALESCE(ODEDI, 0) FROM ODEME").toInt(), 0);
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
    }

    void rowThatIsGoneIsRefused()
    {
        addPayment(1, 0);
        const QByteArray key = paymentKey(1);
        m_f->exec("DELETE FROM ODEME");
        QVERIFY_THROWS_EXCEPTION(yt::finance::FinanceError,
                                 BankMovements::postOnce(*m_f->tr, "ODEME", key, BankMovement{.bank = "B1"}));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
    }

    // An older file's narrower columns (DEKONT 30, ADSOYAD 70): a longer text is refused by name before
    // anything is written, and a text that fits goes in.
    void textsLongerThanTheColumns_data()
    {
        QTest::addColumn<int>("receiptLength");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<QString>("refused"); // empty: written
        QTest::newRow("both fit") << 30 << 70 << "";
        QTest::newRow("receipt too long") << 31 << 10 << "Dekont No en fazla 30 karakter";
        QTest::newRow("name too long") << 5 << 71 << "Adı Soyadı en fazla 70 karakter";
    }
    void textsLongerThanTheColumns()
    {
        QFETCH(int, receiptLength);
        QFETCH(int, nameLength);
        QFETCH(QString, refused);
        m_f->exec("DROP TABLE BANKAHAREKET");
        m_f->tr->commitRetaining();
        m_f->exec("CREATE TABLE BANKAHAREKET (SIRA INTEGER, BANKANO VARCHAR(20), ODETAR DATE, ISLEMTIPI "
                  "VARCHAR(50), BORCTUTAR DOUBLE PRECISION, ALACAKTUTAR DOUBLE PRECISION, ACIKLAMA "
                  "VARCHAR(100), ADSOYAD VARCHAR(70), KARTID INTEGER, DEKONT VARCHAR(30), PARABIRIMI "
                  "VARCHAR(20))");
        m_f->tr->commitRetaining();
        addPayment(1, 0);
        BankMovement m{.bank = "B1",
                       .amount = dec("1"),
                       .name = QString(nameLength, QChar(u'Ş')),
                       .receipt = QString(receiptLength, QLatin1Char('7'))};
        if (refused.isEmpty()) {
            QVERIFY(BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(1), m));
            QCOMPARE(m_f->scalar("SELECT CHAR_LENGTH(ADSOYAD) FROM BANKAHAREKET").toInt(), nameLength);
            return;
        }
        try {
            BankMovements::postOnce(*m_f->tr, "ODEME", paymentKey(1), m);
            QFAIL("not refused");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(error.message().startsWith(refused), qPrintable(error.message()));
        }
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
        QCOMPARE(m_f->scalar("SELECT COALESCE(ODEDI, 0) FROM ODEME").toInt(), 0);
    }

private:
    void addPayment(int sira, int odedi)
    {
        m_f->exec(QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, BANKNO, ODEDI) VALUES (%1, 3, 250, "
                                 "'B1', %2)")
                      .arg(sira)
                      .arg(odedi));
    }
    QByteArray paymentKey(int sira)
    {
        yt::db::Query q(*m_f->tr, QStringLiteral("SELECT RDB$DB_KEY FROM ODEME WHERE SIRA = %1").arg(sira));
        q.execute();
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }

    std::unique_ptr<CardholderFixture> m_f;
};

QTEST_MAIN(TestBankMovements)
#include "tst_bankmovements.moc"
