// The payment-kind and chart windows.
#include "cardholders/cardholderfixture.h"

#include "finance/financeerror.h"
#include "finance/unthesaptanim.h"
#include "finance/untturtanim.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/lookupedit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;

// Each test gets its own fixture database and drives the two windows by object names ("sira",
// "turAd") and command names ("Kaydet"), then reads the result back with SQL. Message boxes go to
// a scripted backend, so a test queues its answers before the action that asks. One object serves
// every test function, so init must rebuild or clear what the last test left.
class TestTurTanim : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes.clear();
        // From here until cleanup resets it, boxes the windows raise land in m_boxes. The list is
        // cleared first because m_boxes outlives each test, and old entries would break the checks
        // on shown() and allAnswersUsed().
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }
    void cleanup()
    {
        m_scope.reset();
        m_f.reset();
    }

    // Both windows start a new row on every showing: key 1 in an empty table, the largest + 1 otherwise;
    // closed without "Kaydet", nothing is stored.
    void showingStartsANewRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("key");
        QTest::newRow("kinds, empty") << "TURTANIM" << false << "1";
        QTest::newRow("kinds, rows") << "TURTANIM" << true << "8";
        QTest::newRow("chart, empty") << "HESAPTANIM" << false << "1";
        QTest::newRow("chart, rows") << "HESAPTANIM" << true << "8";
    }
    void showingStartsANewRow()
    {
        QFETCH(QString, table);
        QFETCH(bool, rows);
        QFETCH(QString, key);
        // The largest key is neither first nor last: from 3, 7, 1 the window must offer 8, while
        // last inserted + 1 would give 2 and row count + 1 would give 4.
        if (rows)
            for (int sira : {3, 7, 1})
                m_f->exec(QStringLiteral("INSERT INTO %1 (SIRA) VALUES (%2)").arg(table).arg(sira));
        const int before = m_f->scalar("SELECT COUNT(*) FROM " + table).toInt();
        {
            // The inner block destroys the window, still holding its unsaved new row, before the
            // rows are counted again, so the count covers closing as well as showing.
            std::unique_ptr<yt::ui::DefinitionWindow> w;
            if (table == QLatin1String("TURTANIM"))
                w = std::make_unique<Tfrmturtanim>(*m_f->tr);
            else
                w = std::make_unique<Tfrmhesaptanim>(*m_f->tr);
            w->show();
            QCOMPARE(w->table().state(), State::Insert);
            QCOMPARE(w->findChild<QLineEdit*>("sira")->text(), key);
        }
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM " + table).toInt(), before);
    }

    void kindIsTypedAndSaved()
    {
        Tfrmturtanim w(*m_f->tr);
        w.show();
        typeInto(w, "turAd", "1");
        typeInto(w, "aciklama", "Aidat");
        QVERIFY(w.commands().trigger("Kaydet"));
        // In SQL a NULL in one part makes the whole || expression NULL, so this one comparison
        // proves all three columns were stored. The trailing 1 is the key the window chose; nobody
        // typed it.
        QCOMPARE(m_f->scalar("SELECT TURAD || '/' || ACIKLAMA || '/' || SIRA FROM TURTANIM").toString(),
                 QStringLiteral("1/Aidat/1"));
        QVERIFY(m_boxes.shown().isEmpty()); // saved silently
    }

    // A double-click on an account while the kind is browsed puts the kind in edit with the account's code
    // and name; "Kaydet" stores them.
    void accountPickCopiesTheAccount()
    {
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
        m_f->exec(
            "INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (1, '600.02', 'ÜYE AİDAT GELİRLERİ')");
        m_f->exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (2, '100', 'KASA')");
        Tfrmturtanim w(*m_f->tr);
        w.show();
        w.table().cancel(); // leave the new kind: back on the stored one
        w.table().first();
        QCOMPARE(w.table().state(), State::Browse);
        // Rows count from 0. In key order row 1 would be KASA, so the name checked below also
        // proves the order by code.
        w.accountPicker()->chooseRow(1); // ordered by code: "600.02" second
        QCOMPARE(w.table().state(), State::Edit);
        QCOMPARE(w.findChild<QLineEdit*>("hesapAdi")->text(), QStringLiteral("ÜYE AİDAT GELİRLERİ"));
        QVERIFY(w.commands().trigger("Kaydet"));
        QCOMPARE(m_f->scalar("SELECT HESAPKODU || ' ' || HESAPADI FROM TURTANIM").toString(),
                 QStringLiteral("600.02 ÜYE AİDAT GELİRLERİ"));
    }

    // A code another kind holds is refused, by "Kaydet" and by moving off the row: nothing is stored.
    void repeatedCodeIsRefused()
    {
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '25', 'GECİKME FAİZİ')");
        Tfrmturtanim w(*m_f->tr);
        w.show();
        typeInto(w, "turAd", "25");
        QVERIFY_THROWS_EXCEPTION(yt::finance::FinanceError, w.commands().trigger("Kaydet"));
        // Moving to another row has to store the pending one first, so the check runs here as
        // well.
        QVERIFY_THROWS_EXCEPTION(yt::finance::FinanceError, w.table().first());
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TURTANIM").toInt(), 1);
        // Its own code again is no repeat.
        typeInto(w, "turAd", "26");
        QVERIFY(w.commands().trigger("Kaydet"));
        w.table().first();
        // Row "25" or "26" is stored again with its code unchanged, so the check must leave out
        // the row being edited.
        w.table().edit();
        w.table().setValue("ACIKLAMA", QStringLiteral("FAİZ"));
        w.table().post();
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM TURTANIM").toInt(), 2);
    }

    // "Hesapları Aktar" asks first; "No" keeps the chart.
    void exchangeAsksFirst()
    {
        m_f->exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (1, '999', 'ELLE')");
        Tfrmturtanim w(*m_f->tr);
        w.show();
        m_boxes.answer(Button::No);
        w.findChild<QPushButton*>("hesaplariAktar")->click();
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 1);
        m_boxes.answer(Button::Yes);
        w.findChild<QPushButton*>("hesaplariAktar")->click();
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 547);
        QCOMPARE(w.accounts().isEmpty(), false);
        // Both answers were taken, so each click really asked.
        QVERIFY(m_boxes.allAnswersUsed());
    }

private:
    static void typeInto(QWidget& w, const char* name, const QString& text)
    {
        auto* box = w.findChild<QLineEdit*>(name);
        QVERIFY(box);
        box->setFocus();
        // Typing replaces the old text: after "25", typing "26" must give "26" and not "2526".
        box->selectAll();
        QTest::keyClicks(box, text);
        // Key clicks alone do not emit editingFinished, which needs Return or a loss of focus, so
        // it is sent by hand.
        emit box->editingFinished();
    }

    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
};

QTEST_MAIN(TestTurTanim)
#include "tst_turtanim.moc"
