// The quick payment window and its booking: what each line books, the booking of a whole list through
// the window's command, a booking that fails half-way or meets a bad line leaving every line in place,
// two workstations filling the one work table, the member drop-down and the receipts.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/financeerror.h"
#include "finance/quickbooking.h"
#include "finance/unthizliodeme.h"
#include "finance/worklines.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "support/testdatabase.h"

#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::finance::PendingPayment;
using yt::finance::QuickBookingPlan;

// Lets a PendingPayment travel inside a QVariant, which is how the "line" column gets from
// plan_data() to plan(). The macro specialises a Qt template, so it stands outside the class and
// before the first use of the column.
Q_DECLARE_METATYPE(PendingPayment)

class TestHizliOdeme : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one booked.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // The message backend is a plain member and lives as long as the test object, so boxes
        // recorded by the previous test have to be dropped here.
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        // Today is pinned to 20 March 2024, the date typingLines() expects in a new line. The
        // lines of addLine() are dated in February, so a booking that took today's date instead of
        // the line's would show up.
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, FAIZORANI) "
                  "VALUES (1, 'ÖRNEK KOOPERATİF', 'KEMAL AKSOY', 2.5)");
        // This second row has no ADI_SOYADI and another rate. The signature "KEMAL AKSOY" that
        // memberReceipts() expects can therefore come from row 1 alone.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI) VALUES (2, 'İKİNCİ', 9)");
        // The key SIRA (1, 2) and the visible number CARIKODU (501, 502) differ on purpose in both
        // member rows: KARTID holds the key, ORTAKNO the number, and a mix-up of the two fails
        // typingLines().
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3) "
                  "VALUES (1, 501, 'AYŞE', 'KAYA', 'A BLOK', 'ALTIN')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (2, 502, 'ALİ', 'DEMİR')");
        // addLine() writes '1' into ODEMETURU, which matches the TURAD of this row, so its lines
        // have a defined kind.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        // Commits the base rows so that a second connection can see them, while the transaction
        // stays usable for the test itself.
        m_f->tr->commitRetaining();
    }
    void cleanup()
    {
        // Both scopes go before the next init() replaces the clock and clears the boxes, so
        // neither is left pointing at an object that is gone. The fixture goes last; the windows,
        // being locals of the tests, have ended before its transaction does.
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // What one line books.
    void plan_data()
    {
        QTest::addColumn<PendingPayment>("line");
        QTest::addColumn<QString>("booked"); // movement/payment/sent/receipt, or the refusal's start
        // With a member and a bank all three flags are set. In the rows below, a missing member
        // drops payment and sent, and a missing bank drops movement and sent.
        QTest::newRow("member and bank")
            << PendingPayment{.line = 1, .member = 1, .amount = 250, .bank = "B1"} << "1/1/1/-";
        QTest::newRow("bank only") << PendingPayment{.line = 1, .amount = 250, .bank = "B1"} << "1/0/0/-";
        QTest::newRow("member only, in dollars")
            << PendingPayment{.line = 1, .member = 1, .amount = 250, .currency = "$"} << "0/1/0/-";
        // Must give the same result as "bank only": 0 counts as a missing key and does not lead to
        // a payment for member 0.
        QTest::newRow("member 0 is no member")
            << PendingPayment{.line = 1, .member = 0, .amount = 5, .bank = "B1"} << "1/0/0/-";
        // A wholly empty line is accepted and books nothing. The missing amount is refused only
        // once something else is filled in, as in "no amount" below, where a member is set.
        QTest::newRow("nothing typed") << PendingPayment{.line = 1} << "0/0/0/-";
        QTest::newRow("receipt number")
            << PendingPayment{.line = 1, .member = 1, .receipt = "12", .amount = 5} << "0/1/0/12";
        // The receipt is typed as text and has to convert to a whole number: "12" above becomes
        // 12, "A-12" is refused. The message starts with the line number and puts the member's
        // name in brackets; the two rows below have no name and so no brackets.
        QTest::newRow("receipt that is no number")
            << PendingPayment{.line = 3,
                              .member = 1,
                              .memberName = "AYŞE KAYA",
                              .receipt = "A-12",
                              .amount = 5}
            << "3. satır (AYŞE KAYA): Makbuz No bir tam sayı olmalıdır: A-12. Hiçbir ödeme kaydedilmedi.";
        QTest::newRow("no amount") << PendingPayment{.line = 4, .member = 1} << "4. satır: Tutar girilmemiş.";
        QTest::newRow("an amount for nobody")
            << PendingPayment{.line = 5, .amount = 10} << "5. satır: Kart ID ya da Banka No girilmemiş";
    }
    void plan()
    {
        QFETCH(PendingPayment, line);
        QFETCH(QString, booked);
        // The expected text also selects the branch. A refusal names its line with "satır",
        // whereas an accepted plan is written with digits, slashes and a dash only, so the two
        // cannot be confused.
        if (booked.contains(QStringLiteral("satır"))) {
            try {
                yt::finance::quickBookingPlan(line);
                QFAIL("not refused");
            } catch (const yt::finance::FinanceError& error) {
                // Only the start is compared because some rows give just the beginning of the
                // message. On a mismatch the full text is printed.
                QVERIFY2(error.message().startsWith(booked), qPrintable(error.message()));
            }
            return;
        }
        // The plan is folded into one string so that a failing row shows all its parts together. A
        // member with receipt "12" and no bank reads "0/1/0/12"; the optional number is read only
        // if it is set.
        const QuickBookingPlan p = yt::finance::quickBookingPlan(line);
        QCOMPARE(QStringLiteral("%1/%2/%3/%4")
                     .arg(int(p.movement))
                     .arg(int(p.payment))
                     .arg(int(p.sent))
                     .arg(p.receiptNumber ? QString::number(*p.receiptNumber) : QStringLiteral("-")),
                 booked);
    }

    // "Üyelere Aidat Dağıt" as on the bar: the members' payments and the banks' movements in one step, the
    // work table emptied and the window closed.
    void bookingPaysSeveralMembers_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("payments"); // KARTID/ODEDI/PARABIRIMI/BANKNO of the payment
        QTest::addColumn<QString>("movements");
        // With a bank the payment carries ODEDI 1 and the bank's number. The movement's own
        // PARABIRIMI stays NULL, hence the dash at its end.
        QTest::newRow("member with a bank") << "B1" << 1 << "TL"
                                            << "1/1/TL/B1"
                                            << "B1/1/AYŞE KAYA/Şubat aidatı/-";
        // Without a bank, ODEDI and BANKNO of the payment stay NULL and no movement is written, so
        // the movements column is empty.
        QTest::newRow("member without a bank, in euros") << "" << 2 << "€"
                                                         << "2/-/€/-"
                                                         << "";
        // addLine() turns member 0 into NULL. No payment arises, and the movement has no KARTID
        // but still keeps the name typed in the line.
        QTest::newRow("bank without a member") << "B1" << 0 << "TL"
                                               << ""
                                               << "B1/-/AYŞE KAYA/Şubat aidatı/-";
    }
    void bookingPaysSeveralMembers()
    {
        QFETCH(QString, bank);
        QFETCH(int, member);
        QFETCH(QString, currency);
        QFETCH(QString, payments);
        QFETCH(QString, movements);
        addLine(1, member, "AYŞE KAYA", 250.5, currency, bank, "7");
        Tfrmhizliodeme w(*m_f->tr);
        w.show();
        QCOMPARE(w.lines().fetchedRows(), 1);
        // Goes through the command registry by name, the way the bar does, so the test also covers
        // the link between the command and the booking.
        QVERIFY(w.commands().trigger("UyelereAidatDagit"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        CardholderFixture& f = *m_f;
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 0);
        // In SQL a NULL makes the whole concatenation NULL and LIST skips such a row, so columns
        // that may be NULL are replaced by a dash. The outer COALESCE turns the NULL that LIST
        // gives for no rows into the empty text the data row expects.
        QCOMPARE(f.committedScalar("SELECT COALESCE(LIST(KARTID || '/' || COALESCE(ODEDI, '-') || '/' || "
                                   "PARABIRIMI || '/' || COALESCE(BANKNO, '-'), ' '), '') FROM ODEME")
                     .toString(),
                 payments);
        QCOMPARE(f.committedScalar(
                      "SELECT COALESCE(LIST(BANKANO || '/' || COALESCE(KARTID, '-') || '/' || ADSOYAD "
                      "|| '/' || DEKONT || '/' || COALESCE(PARABIRIMI, '-'), ' '), '') FROM BANKAHAREKET")
                     .toString(),
                 movements);
        // Without a member there is no payment row to read. For the others the line's ISLEMTAR,
        // 2024-02-10, is expected in both dates, although addLine() gives VADETAR as 2024-02-15.
        // The amount 250.5 appears as 250.50 in TUTAR and in GENELTOPLAM, and DEKONTNO carries the
        // line's OZELKOD, "Nakit".
        if (member > 0)
            QCOMPARE(f.committedScalar(
                          "SELECT SIRA || '/' || CAST(TUTAR AS NUMERIC(9, 2)) || '/' || "
                          "CAST(GENELTOPLAM AS NUMERIC(9, 2)) || '/' || ODEMETARIHI || '/' || VADETAR || "
                          "'/' || MAKBUZNO || '/' || DEKONTNO || '/' || ISLEMTUR || '/' || TUR || '/' || "
                          "CAST(ORAN AS INTEGER) || '/' || ODEMETURU FROM ODEME")
                         .toString(),
                     QStringLiteral("1/250.50/250.50/2024-02-10/2024-02-10/7/Nakit/Nakit/Alacak/2/1"));
    }

    // Lines of several members at once, each booked once with its own key; a bulk payment window's line in
    // the same table is neither listed, booked nor removed.
    void bookingOfAList()
    {
        addLine(1, 1, "AYŞE KAYA", 100, "TL", "", "1");
        // The only one of the three lines with a bank, which is why a single row is expected in
        // BANKAHAREKET at the end.
        addLine(2, 2, "ALİ DEMİR", 200, "TL", "B1", "2");
        addLine(3, 1, "AYŞE KAYA", 300, "TL", "", "3");
        const yt::finance::WorkLines bulk(*m_f->tr, QStringLiteral("TEMPALACAK"));
        m_f->exec(
            QStringLiteral("INSERT INTO TEMPALACAK (SIRA, ISLEMTUR, KARTID, TUTAR, PARABIRIMI, ISLEMTAR) "
                           "VALUES (4, '%1', 1, 900, 'TL', '2024-03-01')")
                .arg(bulk.mark()));
        // Takes key 10 in ODEME, so the new payments have to go on with 11, 12 and 13. Its KARTID
        // 0 keeps it out of the comparison below, which reads members' payments only.
        m_f->exec("INSERT INTO ODEME (SIRA, KARTID, TUTAR) VALUES (10, 0, 70)"); // a general income
        Tfrmhizliodeme w(*m_f->tr);
        w.show();
        QVERIFY(w.commands().trigger("UyelereAidatDagit"));
        // The inner SELECT sorts by SIRA before LIST joins the rows, so the text also proves that
        // the lines were booked in their own order.
        QCOMPARE(
            m_f->committedScalar("SELECT LIST(SIRA || ':' || KARTID || ':' || CAST(TUTAR AS INTEGER), ' ') "
                                 "FROM (SELECT * FROM ODEME WHERE KARTID > 0 ORDER BY SIRA)")
                .toString(),
            QStringLiteral("11:1:100 12:2:200 13:1:300"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 1);
        QCOMPARE(m_f->committedScalar("SELECT LIST(SIRA) FROM TEMPALACAK").toString(), QStringLiteral("4"));
    }

    // A database error on the 50th of 100 lines: nothing is booked, every line stays, the window stays
    // open; so does a line the booking refuses, with a message that names it.
    void failingLineBooksNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message"); // empty: a database error
        QTest::newRow("database error on line 50") << "check"
                                                   << "";
        QTest::newRow("receipt number that is no number") << "receipt"
                                                          << "50. satır (ÜYE 50): Makbuz No bir tam sayı";
        QTest::newRow("no such member") << "member"
                                        << "50. satır (ÜYE 50): Kart ID 99 olan bir üye yok.";
        QTest::newRow("receipt text too long for an older file")
            << "narrow"
            << "50. satır (ÜYE 50): Dekont No en fazla 30";
    }
    void failingLineBooksNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        if (fault == QLatin1String("narrow")) {
            m_f->exec("DROP TABLE BANKAHAREKET");
            m_f->tr->commitRetaining();
            m_f->exec("CREATE TABLE BANKAHAREKET (SIRA INTEGER, BANKANO VARCHAR(20), ODETAR DATE, ISLEMTIPI "
                      "VARCHAR(50), BORCTUTAR DOUBLE PRECISION, ALACAKTUTAR DOUBLE PRECISION, ACIKLAMA "
                      "VARCHAR(100), ADSOYAD VARCHAR(70), KARTID INTEGER, DEKONT VARCHAR(30), PARABIRIMI "
                      "VARCHAR(20))");
        }
        if (fault == QLatin1String("check"))
            m_f->exec("ALTER TABLE ODEME ADD CONSTRAINT NO_FIFTY CHECK (TUTAR <> 50)");
        m_f->tr->commitRetaining();
        for (int i = 1; i <= 100; ++i) {
            const bool bad = i == 50;
            addLine(i, bad && fault == QLatin1String("member") ? 99 : 1 + i % 2,
                    QStringLiteral("ÜYE %1").arg(i), i, "TL", "B1",
                    bad && fault == QLatin1String("receipt") ? "A-12" : QString::number(i),
                    bad && fault == QLatin1String("narrow") ? QString(31, QLatin1Char('x')) : "Şubat aidatı");
        }
        m_f->tr->commitRetaining();
        Tfrmhizliodeme w(*m_f->tr);
        w.show();
        // The slot is called directly and its exception caught here. An empty expected message
        // demands a DbError, a filled one a FinanceError that starts with it; the wrong kind fails
        // in either handler.
        try {
            w.UyelereAidatDagit();
            QFAIL("booked");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(!message.isEmpty() && error.message().startsWith(message), qPrintable(error.message()));
        } catch (const yt::db::DbError& error) {
            QVERIFY2(message.isEmpty(), qPrintable(error.message()));
        }
        QVERIFY(w.isVisible());
        QVERIFY(w.lines().fetchedRows() > 0);
        // Makes permanent whatever the failed booking may have left in the transaction. The zero
        // counts below therefore prove that its work was undone, and not merely that it was
        // uncommitted.
        m_f->tr->commitRetaining();
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM ODEME").toInt(), 0);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 100);
    }

    // Two workstations fill the one work table: each books the lines its window lists, a line the other
    // added meanwhile stays for it, and a line the other booked first is not booked twice.
    void twoWorkstations()
    {
        addLine(1, 1, "AYŞE KAYA", 100, "TL", "", "1");
        m_f->tr->commitRetaining();
        Tfrmhizliodeme a(*m_f->tr);
        a.show();
        // Declared before bWindow, so the window is destroyed first and never outlives the
        // transaction it works in.
        Workstation b(*m_f);
        b.exec("INSERT INTO TEMPALACAK (SIRA, KARTID, EVRAKNO, TUTAR, PARABIRIMI, ISLEMTAR) "
               "VALUES (2, 2, 'ALİ DEMİR', 200, 'TL', '2024-03-20')");
        Tfrmhizliodeme bWindow(*b.tr);
        bWindow.show();
        QCOMPARE(bWindow.lines().fetchedRows(), 2);
        QCOMPARE(a.lines().fetchedRows(), 1);
        a.UyelereAidatDagit();
        QCOMPARE(m_f->committedScalar("SELECT LIST(KARTID) FROM ODEME").toString(), QStringLiteral("1"));
        QCOMPARE(m_f->committedScalar("SELECT LIST(SIRA) FROM TEMPALACAK").toString(), QStringLiteral("2"));
        // B's list still shows the line A booked: its booking is refused and reads the list again.
        try {
            bWindow.UyelereAidatDagit();
            QFAIL("booked twice");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(
                error.message().startsWith(QStringLiteral("1. satır bu arada başka bir iş istasyonunda")),
                qPrintable(error.message()));
        }
        QCOMPARE(bWindow.lines().fetchedRows(), 1);
        bWindow.UyelereAidatDagit();
        QCOMPARE(
            m_f->committedScalar("SELECT LIST(KARTID, ' ') FROM (SELECT KARTID FROM ODEME ORDER BY SIRA)")
                .toString(),
            QStringLiteral("1 2"));
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 0);
    }

    // A line that the other workstation is changing right now stops the booking before anything is
    // written; once it is free the booking goes through.
    void lineHeldByTheOtherWorkstation()
    {
        addLine(1, 1, "AYŞE KAYA", 100, "TL", "", "1");
        addLine(2, 2, "ALİ DEMİR", 200, "TL", "", "2");
        m_f->tr->commitRetaining();
        Tfrmhizliodeme a(*m_f->tr);
        a.show();
        Workstation b(*m_f);
        yt::db::Query hold(*b.tr, "UPDATE TEMPALACAK SET ACIKLAMA = 'yazılıyor' WHERE SIRA = 2");
        hold.execute();
        try {
            a.UyelereAidatDagit();
            QFAIL("booked");
        } catch (const yt::finance::FinanceError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("2. satır şu anda başka bir iş istasyonunda")),
                     qPrintable(error.message()));
        }
        b.tr->commitRetaining();
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM ODEME").toInt(), 0);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 2);
        a.UyelereAidatDagit();
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM ODEME").toInt(), 2);
        // The text B wrote after A had opened its window must reach the payment, so the booking
        // may not rely on the values A listed at the start.
        QCOMPARE(m_f->committedScalar("SELECT LIST(ACIKLAMA) FROM ODEME WHERE KARTID = 2").toString(),
                 QStringLiteral("yazılıyor"));
    }

    // The window opens on a new line when the table is empty; a member chosen in "Üye No" fills its key
    // and name; "Sil" deletes the chosen line only.
    void typingLines()
    {
        Tfrmhizliodeme w(*m_f->tr);
        w.show();
        yt::db::Dataset& lines = w.lines();
        QCOMPARE(lines.state(), State::Insert);
        QCOMPARE(lines.value("SIRA").toInt(), 1);
        // Both dates come from the fixed clock of init().
        QCOMPARE(lines.value("ISLEMTAR").toDate(), QDate(2024, 3, 20));
        QCOMPARE(lines.value("VADETAR").toDate(), QDate(2024, 3, 20));
        QCOMPARE(lines.value("PARABIRIMI").toString(), QStringLiteral("TL"));
        QCOMPARE(lines.value("OZELKOD").toString(), QStringLiteral("Nakit"));
        // The index counts from 0, so 1 is the second member. KARTID receives the key 2, ORTAKNO
        // the number 502, and EVRAKNO the name.
        w.uyeSecildi(1); // 502 in the drop-down's order
        QCOMPARE(lines.value("KARTID").toInt(), 2);
        QCOMPARE(lines.value("ORTAKNO").toString(), QStringLiteral("502"));
        QCOMPARE(lines.value("EVRAKNO").toString(), QStringLiteral("ALİ DEMİR"));
        QVERIFY(w.commands().trigger("YeniKayit"));
        QCOMPARE(lines.value("SIRA").toInt(), 2);
        lines.setValue("TUTAR", 5.0);
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.last().text, QStringLiteral("Ödeme Bilgileri Kayıt Edildi"));
        lines.first();
        // The answer has to be queued before the command runs, because the question is asked and
        // answered within trigger().
        m_boxes.answer(yt::app::Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        QCOMPARE(m_f->scalar("SELECT LIST(SIRA) FROM TEMPALACAK").toString(), QStringLiteral("2"));
    }

    // "Tahsilat Makbuzu Bas": the pending lines of the current line's member with a defined kind.
    void memberReceipts()
    {
        addLine(1, 1, "AYŞE KAYA", 100, "TL", "", "11");
        addLine(2, 2, "ALİ DEMİR", 200, "TL", "", "12");
        addLine(3, 1, "AYŞE KAYA", 300, "TL", "", "13");
        // Records prints in place of a printer. It is declared before the scope that installs it,
        // so it is still there when the scope ends.
        yt::report::RecordingPrintSink prints;
        yt::report::ScopedPrintSink scope(prints);
        OperatorRow koop(*m_f->tr);
        Tfrmhizliodeme w(*m_f->tr);
        w.show();
        QVERIFY(w.commands().trigger("TahsilatMakbuzuBas"));
        QCOMPARE(int(prints.prints().size()), 1);
        const yt::report::PreparedReport& report = prints.prints().front();
        QCOMPARE(printedBy(report, "makbuzNo1"), (QStringList{"11", "13"}));
        QCOMPARE(printedBy(report, "toplam2"), (QStringList{"100,00 TL", "300,00 TL"}));
        QCOMPARE(printedBy(report, "imza1").first(), QStringLiteral("KEMAL AKSOY"));
        QCOMPARE(printedBy(report, "adSoyad1").first(), QStringLiteral(": AYŞE KAYA"));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TEMPALACAK").toInt(), 3); // printing books nothing
    }

private:
    // A second workstation on the same file.
    struct Workstation {
        // Opens a connection of its own to the fixture's database file; sharing the fixture's
        // connection would not make it a separate workstation.
        explicit Workstation(CardholderFixture& f)
            : db(yt::testsupport::openTestDatabase(f.root.filePath(QStringLiteral("QAVKOOP.GDB")))),
              tr(std::make_unique<yt::db::Transaction>(*db))
        {
        }
        ~Workstation() { tr->commit(); }
        // Commits after each statement, so the other workstation can see the change at once. A
        // test that needs a row held must use a query of its own on tr.
        void exec(const char* sql)
        {
            yt::db::Query q(*tr, QString::fromUtf8(sql));
            q.execute();
            tr->commitRetaining();
        }
        // Must stay above tr: the transaction is built from this connection and, as members are
        // destroyed in reverse order, ends before it.
        std::unique_ptr<yt::db::Database> db;
        std::unique_ptr<yt::db::Transaction> tr;
    };

    // Writes one work line in the fixture's transaction without committing; tests with a second
    // connection commit afterwards. ISLEMTAR and VADETAR differ by five days so that a test can
    // tell which of them was used.
    void addLine(int sira, int member, const QString& name, double amount, const QString& currency,
                 const QString& bank, const QString& receipt,
                 const QString& text = QStringLiteral("Şubat aidatı"))
    {
        yt::db::Query q(*m_f->tr,
                        "INSERT INTO TEMPALACAK (SIRA, KARTID, EVRAKNO, ISLEMTAR, VADETAR, ODEMETURU, "
                        "OZELKOD, MAKBUZNO, TUTAR, PARABIRIMI, ACIKLAMA, BANKNO) VALUES (:SIRA, :KARTID, "
                        ":AD, '2024-02-10', '2024-02-15', '1', 'Nakit', :MAKBUZ, :TUTAR, :BIRIM, :ACIKLAMA, "
                        ":BANKA)");
        q.bindValue("SIRA", sira);
        // A member of 0 or less is stored as a typed NULL, as an empty bank is below, so the
        // booking meets a missing value and not a 0 or an empty text.
        q.bindValue("KARTID", member > 0 ? QVariant(member) : QVariant(QMetaType(QMetaType::Int)));
        q.bindValue("AD", name);
        q.bindValue("MAKBUZ", receipt);
        q.bindValue("TUTAR", amount);
        q.bindValue("BIRIM", currency);
        q.bindValue("ACIKLAMA", text);
        q.bindValue("BANKA", bank.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(bank));
        q.execute();
    }

    // Each scope is declared after the object it refers to, so it is also destroyed first if
    // cleanup() did not run.
    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

// Supplies main() with the application object that the windows need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestHizliOdeme)
#include "tst_hizliodeme.moc"
