// Prints what the accrual runs cost on a cooperative of 2,000 members with five years of monthly dues and
// payments: every member's statement rebuilt by each method, rows written and committed, one member's run,
// and one member's statement from "Cari Hesap Ekstresi" to the preview's first page. Not run by CTest.

#include "finance/accrualstore.h"
#include "finance/unttahakkuk.h"
#include "platform/app/launcher.h"
#include "platform/app/nameregistry.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/ui/commandregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// 2,000 members times 60 months give 120,000 debts. The four payment patterns hold 500 members
// each and add 30,000, 15,000, 30,000 and 12,000 payments, 87,000 in all.
constexpr int kMembers = 2000;
constexpr int kMonths = 60;
// The first of a month, so addMonths never has to clamp the day.
const QDate kFirstMonth(2020, 1, 1);

// Members pay in four ways: on time every month, every other month, late by three weeks, or stop paying
// after two years; each pattern leaves its own interest.
void fill(yt::db::Transaction& tr)
{
    // The single settings row. Its FAIZTIPI is only a starting value: main overwrites it before
    // each timed run.
    yt::db::Query(tr,
                  QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                                 "VALUES (1, 'BENCH KOOPERATİF', 'Aylık', 2, 10)"))
        .execute();
    // TURAD is what ODEMETURU refers to: the debts below carry '1' and the payments '10'. No row
    // of type '25' is stored by this function.
    yt::db::Query(
        tr, QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AYLIK AİDAT')"))
        .execute();
    yt::db::Query(tr,
                  QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '10', 'NAKİT')"))
        .execute();
    yt::db::Query(
        tr, QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '25', 'GECİKME FAİZİ')"))
        .execute();
    yt::db::Query member(tr,
                         QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (:SIRA, :NO, "
                                        "'ÜYE', :SOYAD)"));
    // :T fills both ISLEMTAR and VADETAR and :TUTAR both TUTAR and FIYATI, so each debt falls due
    // on the day it is entered.
    yt::db::Query debt(tr,
                       QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, FIYATI, "
                                      "PARABIRIMI, ODEMETURU, ORAN, ODEMETIPI, KULLANICI) VALUES (:SIRA, :K, "
                                      ":T, :T, :TUTAR, :TUTAR, 'TL', '1', 2, 'Nakit', 'yonetici')"));
    // :SIRA is used twice, so the receipt number in MAKBUZNO equals the payment's key.
    yt::db::Query payment(
        tr, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, "
                           "PARABIRIMI, ODEMETURU, DEKONTNO, MAKBUZNO, KULLANICI) VALUES (:SIRA, "
                           ":K, :T, :T, :TUTAR, 'TL', '10', 'Nakit', :SIRA, 'kasiyer')"));
    // Both counters serve as row keys, raised before use so that keys start at 1, and as the
    // totals printed at the end.
    int debts = 0;
    int payments = 0;
    for (int m = 1; m <= kMembers; ++m) {
        member.bindValue(QStringLiteral("SIRA"), double(m));
        member.bindValue(QStringLiteral("NO"), 1000 + m);
        member.bindValue(QStringLiteral("SOYAD"), QStringLiteral("SOYAD %1").arg(m));
        member.execute();
        for (int month = 0; month < kMonths; ++month) {
            const QDate first = kFirstMonth.addMonths(month);
            // The integer division steps the dues once a year: 250 for months 0 to 11, 275 for 12
            // to 23, up to 350 for 48 to 59.
            const double dues = 250 + 25 * (month / 12);
            debt.bindValue(QStringLiteral("SIRA"), ++debts);
            debt.bindValue(QStringLiteral("K"), m);
            debt.bindValue(QStringLiteral("T"), first);
            debt.bindValue(QStringLiteral("TUTAR"), dues);
            debt.execute();
            const int pattern = m % 4;
            QDate paid;
            double amount = dues;
            // Pattern 0 pays on the 10th. Pattern 1 pays two months at once on the 10th of every
            // second month; a pair such as months 10 and 11 lies within one year, so twice the
            // current dues is exactly what both months owe. Pattern 2 pays 51 days after the
            // first, so the dues of 1 January 2020 come in on 21 February. Pattern 3 pays on the
            // 13th up to month 23.
            if (pattern == 0)
                paid = first.addDays(9);
            else if (pattern == 1 && month % 2 == 1)
                paid = first.addDays(9), amount = 2 * dues;
            else if (pattern == 2)
                paid = first.addDays(21 + 30);
            else if (pattern == 3 && month < 24)
                paid = first.addDays(12);
            // A date left invalid means that this member pays nothing this month; the debt above
            // is stored all the same.
            if (!paid.isValid())
                continue;
            payment.bindValue(QStringLiteral("SIRA"), ++payments);
            payment.bindValue(QStringLiteral("K"), m);
            payment.bindValue(QStringLiteral("T"), paid);
            payment.bindValue(QStringLiteral("TUTAR"), amount);
            payment.execute();
        }
    }
    tr.commit();
    std::printf("fixture: %d members, %d debts, %d payments\n", kMembers, debts, payments);
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The table name is joined into the statement because SQL parameters can stand only for values.
// Pass literals, as main does.
qint64 count(yt::db::Transaction& tr, const char* table)
{
    yt::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    q.execute();
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

// "Cari Hesap Ekstresi" of the accrual window of one member: the time to the preview's first page.
void statementToPreview(yt::db::Transaction& tr, int member)
{
    // The data module as the templates find it, with the settings record.
    QObject dm;
    // The dataset belongs to dm and is found by its object name, so the name must stay as the
    // templates spell it. dm is declared before the window and therefore outlives it.
    auto* koop = new yt::db::Dataset(tr, &dm);
    koop->setObjectName(QStringLiteral("IBKOOP"));
    koop->setTable(QStringLiteral("KOOPERATIF"));
    koop->open();
    // Registered before the window is built, and removed at the end of this function while dm
    // still exists, so that the name does not outlast the object.
    yt::app::NameRegistry::add(QStringLiteral("dm"), &dm);
    Tfrmtahakkuk window(tr, member, {QStringLiteral("1"), {}});
    window.show();
    for (int run = 0; run < 3; ++run) {
        // Stays at -1 in the printed line if no preview window was opened.
        double firstPage = -1;
        int pages = 0;
        QElapsedTimer timer;
        // The hook receives the dialogs that the command opens. It reads the timer first and only
        // then waits for the remaining pages, so the figure covers the first page while the page
        // count is complete. It captures the timer by reference, which is why the timer can be
        // started after the hook is in place.
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog)) {
                firstPage = double(timer.nsecsElapsed()) / 1e6;
                preview->waitForAllPages();
                pages = preview->report().pageCount();
            }
            // Closes whatever dialog came up, preview or not, so that no run waits for a user.
            dialog.close();
        });
        timer.start();
        window.commands().trigger(QStringLiteral("CariHesapEkstresi"));
        std::printf("Cari Hesap Ekstresi, %d lines: %.1f ms to the preview's first page (%d pages)\n",
                    window.lines().fetchedRows(), firstPage, pages);
    }
    yt::app::NameRegistry::remove(QStringLiteral("dm"), &dm);
}

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin on construction. A platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QFile schema(QStringLiteral(YT_SCHEMA_FILE));
    if (!dir.isValid() || !schema.open(QIODevice::ReadOnly))
        qFatal("cannot prepare the database");
    // Declared after dir and so destroyed before it: the database object is gone when the
    // temporary directory is deleted.
    yt::db::Database db;
    db.create({dir.filePath(QStringLiteral("tahakkuk.fdb")), QStringLiteral("SYSDBA"),
               QStringLiteral("bench"), 10});
    yt::db::runScript(db, QString::fromUtf8(schema.readAll()));
    {
        // The block ends the filling transaction before the measured one is opened.
        yt::db::Transaction tr(db);
        fill(tr);
    }

    // 1 January 2020 plus 60 months and 14 days is 15 January 2025. The last payment of pattern 2,
    // dated 21 January 2025, lies after it.
    const QDate accrualDate = kFirstMonth.addMonths(kMonths).addDays(14);
    yt::db::Transaction tr(db);
    yt::finance::AccrualStore store(tr, QStringLiteral("1"));
    // The monthly method runs twice: first with no accrual rows from fill in the tables, and last
    // after two earlier runs have committed theirs.
    for (const char* method : {"Aylık", "Günlük", "Aylık"}) {
        // Needs no WHERE, as fill stored one settings row. The change is committed before the
        // timer starts, so its cost stays out of the figure.
        yt::db::Query set(tr, QStringLiteral("UPDATE KOOPERATIF SET FAIZTIPI = :M"));
        set.bindValue(QStringLiteral("M"), QString::fromUtf8(method));
        set.execute();
        tr.commit();
        QElapsedTimer timer;
        timer.start();
        store.runAll(accrualDate);
        tr.commit();
        // Read before the printf, whose arguments run two counting queries.
        const double all = elapsedMs(timer);
        std::printf("Toplu Tahakkuk Yap (%s): %.0f ms, %lld lines, %lld totals rows, written and committed\n",
                    method, all, count(tr, "TAHAKKUK"), count(tr, "DURUM"));
        timer.restart();
        // Member 1000 follows pattern 0 and has paid every month on the 10th.
        store.runOne(kMembers / 2, accrualDate);
        tr.commit();
        std::printf("Tek Tahakkuk Yap (%s): %.1f ms\n", method, elapsedMs(timer));
    }
    // Comes after the loop because it shows what the runs stored, here by the monthly method.
    // Member 2 follows pattern 2, with every payment late.
    statementToPreview(tr, 2);
    return 0;
}
