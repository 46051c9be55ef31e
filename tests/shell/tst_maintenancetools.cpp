/*
 * Runs the maintenance tools against a newly created test database and compares the rows they
 * leave with expected values. Fixture creates and opens the file and holds one transaction. Its
 * helpers insert rows and read results through that transaction, and the tools receive the same
 * one, so they see the rows without a commit. Most tests call MaintenanceTools directly. The guard
 * and failure tests go through servicecommands instead, with a scripted message backend that types
 * or cancels the access code and records the boxes shown. Only the failure test commits its rows
 * first, because it needs a state to which a rollback can return.
 */
#include "platform/app/accessguard.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/maintenancetools.h"
#include "shell/servicecommands.h"
#include "support/tempdataroot.h"
#include "support/testdatabase.h"

#include <QTest>

namespace
{

// All dates in the tests are offsets from this fixed day, so results don't depend on when the
// tests run.
const QDate kDay(2024, 3, 15);
const QString kCode = QStringLiteral("01234567");

// A fresh main file and an attachment with its transaction; statements for the fixture rows.
struct Fixture {
    // The order of these three members matters: they are destroyed in reverse, so the transaction
    // ends before the database it was made on closes, and both are gone before the data root.
    yt::testsupport::TempDataRoot root;
    std::unique_ptr<yt::db::Database> db;
    std::unique_ptr<yt::db::Transaction> tr;

    // The file must exist before it can be opened, and the transaction needs the open database, so
    // these steps can't be reordered.
    Fixture()
    {
        const QString file = root.filePath(QStringLiteral("QAVKOOP.GDB"));
        yt::testsupport::createTestDatabase(file);
        db = yt::testsupport::openTestDatabase(file);
        tr = std::make_unique<yt::db::Transaction>(*db);
    }

    // Binds values by position to parameters named P0, P1 and so on, so the statement must number
    // its parameters from :P0 in the order of the list. It makes no commit: the rows belong to the
    // open transaction.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        yt::db::Query q(*tr, sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(QStringLiteral("P%1").arg(i), values[i]);
        q.execute();
    }

    // Gathers the first selected column of the rows in result order. Without an "order by" in the
    // statement that order isn't fixed, so tests that compare whole lists sort explicitly.
    QVariantList column(const QString& sql)
    {
        yt::db::Query q(*tr, sql);
        q.execute();
        QVariantList values;
        while (q.next())
            values << q.value(0);
        return values;
    }

    // With no row at all, value(0) on the empty list gives an invalid QVariant, which reads as 0,
    // an empty string or null. A test that expects one of these needs another check that the row
    // exists.
    QVariant one(const QString& sql) { return column(sql).value(0); }

    // Stores the key twice: as a number in SIRA, which the renumbering changes, and as text in
    // UYENO, which it must leave alone. UYENO therefore tells afterwards which old key a
    // renumbered row had.
    void holder(int sira, const QString& adi = {}, const QString& soyadi = {})
    {
        exec(QStringLiteral("insert into KART (SIRA, UYENO, ADI, SOYADI) values (:P0, :P1, :P2, :P3)"),
             {double(sira), QString::number(sira), adi, soyadi});
    }

    void grant(int kartId, const QDate& tarih, int kontor)
    {
        exec(QStringLiteral("insert into KONTORHAKKI (KARTID, TARIH, KONTOR) values (:P0, :P1, :P2)"),
             {kartId, tarih, kontor});
    }

    // The person key is a QVariant because this column stores it as text and may also be null. The
    // tag goes into ADI, so that a test can find the row again after its key has changed.
    void passage(const QVariant& kisi, const QDate& tarih, const QString& tag = {})
    {
        exec(QStringLiteral("insert into ISLEM (ILGILIKISIKOD, TARIH, ADI) values (:P0, :P1, :P2)"),
             {kisi, tarih, tag});
    }
};

// Converts database values to int so that they can be compared with plain lists. A null value
// becomes 0 here.
QList<int> ints(const QVariantList& values)
{
    QList<int> list;
    for (const QVariant& v : values)
        list << v.toInt();
    return list;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, and the tests that need a database build a new
// Fixture each time, so no rows leak between them.
class TestMaintenanceTools : public QObject
{
    Q_OBJECT

private slots:
    // Keys are renumbered old + 1001 + i; every row storing an old key follows the first card holder
    // that had it, and never merges with another card holder's rows.
    void indexDuzelt_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("newKeys");    // KART.SIRA afterwards, in order
        QTest::addColumn<QList<int>>("rowsFollow"); // the new key of each distinct old key's rows
        // Here i counts from 1 in key order: 1 + 1001 + 1 = 1003, 2 + 1001 + 2 = 1005 and 3 + 1001
        // + 3 = 1007.
        QTest::newRow("keys 1, 2, 3")
            << QList<int>{1, 2, 3} << QList<int>{1003, 1005, 1007} << QList<int>{1003, 1005, 1007};
        // Both holders of key 5 get their own new key, 5 + 1001 + 1 = 1007 and 5 + 1001 + 2 =
        // 1008. Rows storing 5 can't be told apart, so they go to 1007, and nothing refers to
        // 1008.
        QTest::newRow("shared key: rows follow the first")
            << QList<int>{5, 5, 9} << QList<int>{1007, 1008, 1013} << QList<int>{1007, 1013};
        // The first holder's new key, 1003, is the second holder's old key. Updating the stored
        // keys one holder after the other would move the first holder's rows to 1003 and then on
        // to 2006, mixing both sets; the expected 1003 and 2006 rule that out.
        QTest::newRow("new key equal to a later old key")
            << QList<int>{1, 1003} << QList<int>{1003, 2006} << QList<int>{1003, 2006};
        QTest::newRow("no card holders") << QList<int>{} << QList<int>{} << QList<int>{};
    }

    void indexDuzelt()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, newKeys);
        QFETCH(QList<int>, rowsFollow);

        Fixture f;
        QList<int> distinct;
        for (int key : keys) {
            // A holder is added even for a repeated key, but the dependent rows below are added
            // only once per distinct key, which keeps rowsFollow at one entry per distinct key.
            f.holder(key);
            if (distinct.contains(key))
                continue;
            distinct << key;
            const QString tag = QStringLiteral("k%1").arg(key);
            f.exec(QStringLiteral("insert into HAKEDIS (KARTID, OGUNADI) values (:P0, :P1)"), {key, tag});
            f.exec(QStringLiteral("insert into HHAKEDIS (KARTID, OGUNADI) values (:P0, :P1)"), {key, tag});
            f.exec(QStringLiteral("insert into PARAYUKLEME (KARTID, ADSOYAD) values (:P0, :P1)"), {key, tag});
            // ORTAKNO holds the key as text, unlike the KARTID columns, so both forms of stored
            // key are covered.
            f.exec(QStringLiteral("insert into AILE (ORTAKNO, ADI) values (:P0, :P1)"),
                   {QString::number(key), tag});
            // The grant helper has no text column for a tag, so the credit amount identifies the
            // row: key 5 gives 15. This works because the keys are distinct and renumbering leaves
            // KONTOR unchanged.
            f.grant(key, kDay, 10 + key);
            f.passage(QString::number(key), kDay, tag);
        }

        MaintenanceTools(*f.tr).indexDuzelt();

        QCOMPARE(ints(f.column(QStringLiteral("select SIRA from KART order by SIRA"))), newKeys);
        QList<int> uyeno;
        for (const QVariant& v : f.column(QStringLiteral("select UYENO from KART order by SIRA")))
            uyeno << v.toString().toInt();
        // Sorting by the new SIRA returns the holders in their original order, since the new keys
        // rise in step with the old ones. That allows a direct comparison with the input list.
        QCOMPARE(uyeno, keys); // UYENO keeps the old number
        // The same n indexes distinct and rowsFollow, so a data row must list its expected keys in
        // order of first appearance.
        for (int n = 0; n < distinct.size(); ++n) {
            // The tag carries its own SQL quotes because the queries below append it as a literal
            // instead of binding it.
            const QString tag = QStringLiteral("'k%1'").arg(distinct[n]);
            const int expected = rowsFollow[n];
            QCOMPARE(f.one("select KARTID from HAKEDIS where OGUNADI = " + tag).toInt(), expected);
            QCOMPARE(f.one("select KARTID from HHAKEDIS where OGUNADI = " + tag).toInt(), expected);
            QCOMPARE(f.one("select KARTID from PARAYUKLEME where ADSOYAD = " + tag).toInt(), expected);
            QCOMPARE(f.one("select ORTAKNO from AILE where ADI = " + tag).toString(),
                     QString::number(expected));
            QCOMPARE(f.one("select ILGILIKISIKOD from ISLEM where ADI = " + tag).toString(),
                     QString::number(expected));
            QCOMPARE(
                f.one(
                     QStringLiteral("select KARTID from KONTORHAKKI where KONTOR = %1").arg(10 + distinct[n]))
                    .toInt(),
                expected);
        }
    }

    // A card holder without a key gets one, and takes no rows of "no card holder" (key 0) with it.
    void indexDuzeltKeyless()
    {
        Fixture f;
        // SIRA is left out, so the new holder has no key. It is counted as 0 and comes first: 0 +
        // 1001 + 1 = 1002, and then holder 4 gets 4 + 1001 + 2 = 1007.
        f.exec(QStringLiteral("insert into KART (ADI) values ('Anahtarsız')"));
        f.holder(4);
        f.exec(QStringLiteral("insert into BORC (KARTID) values (0)"));
        f.exec(QStringLiteral("insert into BORC (KARTID) values (4)"));
        MaintenanceTools(*f.tr).indexDuzelt();
        // The extra parentheses keep the comma inside the braces from being read as another
        // argument of the QCOMPARE macro.
        QCOMPARE(ints(f.column(QStringLiteral("select SIRA from KART order by SIRA"))),
                 (QList<int>{1002, 1007}));
        // The debt with key 0 stays at 0 although the keyless holder became 1002, while the debt
        // of holder 4 follows to 1007.
        QCOMPARE(ints(f.column(QStringLiteral("select KARTID from BORC order by KARTID"))),
                 (QList<int>{0, 1007}));
    }

    // A failure half way leaves every key as it was, and shows the database's message.
    void indexDuzeltFailure()
    {
        Fixture f;
        for (int key : {1, 2, 3}) {
            f.holder(key);
            f.exec(QStringLiteral("insert into HAKEDIS (KARTID) values (:P0)"), {key});
            f.exec(QStringLiteral("insert into ANTREMAN (SIRA) values (:P0)"), {key});
        }
        // The constraint lets the renumbering start and then stops it: 1 becomes 1003 and 2
        // becomes 1005, both below 1006, but 3 becomes 1007 and is rejected.
        f.exec(QStringLiteral("alter table ANTREMAN add constraint ANTREMAN_DENEME check (SIRA < 1006)"));
        // Commits the rows and the new constraint while keeping the transaction usable. Without
        // it, undoing the failed renumbering would also undo the fixture rows that the checks
        // below read.
        f.tr->commitRetaining();

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        boxes.type(kCode);
        servicecommands::IndexDuzelt(
            *f.tr, yt::app::AccessGuard([](const QString& typed) { return typed == kCode; }));

        // Two boxes are expected: the question for the code and then the error. The error must
        // name the violated constraint, which shows that the database's own text reaches the user.
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("ANTREMAN_DENEME")),
                 qPrintable(boxes.last().text));
        QCOMPARE(ints(f.column(QStringLiteral("select SIRA from KART order by SIRA"))),
                 (QList<int>{1, 2, 3}));
        QCOMPARE(ints(f.column(QStringLiteral("select KARTID from HAKEDIS order by KARTID"))),
                 (QList<int>{1, 2, 3}));
        QCOMPARE(ints(f.column(QStringLiteral("select SIRA from ANTREMAN order by SIRA"))),
                 (QList<int>{1, 2, 3}));
    }

    // One credit less on the latest grant of everyone who did not come on the day.
    void konturDus_data()
    {
        QTest::addColumn<int>("kartId");
        QTest::addColumn<QList<int>>("kontorAfter"); // the card holder's grants in order of TARIH
        // The list shows which grant was touched: only the last entry may differ from what was
        // inserted.
        QTest::newRow("came: unchanged") << 1 << QList<int>{5, 3};
        QTest::newRow("absent: latest 0 becomes -1, earlier stays") << 2 << QList<int>{5, -1};
        QTest::newRow("absent without a grant: skipped") << 3 << QList<int>{};
        QTest::newRow("came another day: absent") << 4 << QList<int>{1};
    }

    void konturDus()
    {
        QFETCH(int, kartId);
        QFETCH(QList<int>, kontorAfter);

        Fixture f;
        // Holder 1 came on the day, 2 was absent, 3 has no grant, and 4 came only the day before.
        for (int k = 1; k <= 4; ++k)
            f.holder(k);
        f.grant(1, kDay.addDays(-10), 5);
        f.grant(1, kDay.addDays(-1), 3);
        f.grant(2, kDay.addDays(-1), 0); // the latest, entered first
        f.grant(2, kDay.addDays(-10), 5);
        f.grant(4, kDay.addDays(-2), 2);
        f.passage(QStringLiteral("1"), kDay);
        f.passage(QStringLiteral("4"), kDay.addDays(-1));
        // Rows of the day without a usable key mark nobody present and stop nothing.
        f.passage(QVariant(), kDay);
        f.passage(QStringLiteral(""), kDay);

        // The result counts the lowered grants: those of holders 2 and 4. Holder 1 was present,
        // and holder 3 has nothing to lower.
        QCOMPARE(MaintenanceTools(*f.tr).konturDus(kDay), 2);
        QCOMPARE(
            ints(f.column(QStringLiteral("select KONTOR from KONTORHAKKI where KARTID = %1 order by TARIH")
                              .arg(kartId))),
            kontorAfter);
    }

    void harfKatla_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folded");
        QTest::newRow("first name") << "Gülşah"
                                    << "GUlSah";
        QTest::newRow("surname") << "Çiçek"
                                 << "CiCek";
        // The fold isn't limited to Turkish letters: a plain u also becomes U, though the other
        // plain small letters in these rows stay small.
        QTest::newRow("plain u is raised") << "Burak"
                                           << "BUrak";
        QTest::newRow("capitals and dotless i") << "İĞÖÜŞÇı"
                                                << "IGOUSCI";
        QTest::newRow("other letters keep their case") << "Ahmet"
                                                       << "Ahmet";
        QTest::newRow("empty") << ""
                               << "";
    }

    void harfKatla()
    {
        QFETCH(QString, name);
        QFETCH(QString, folded);
        QCOMPARE(MaintenanceTools::harfKatla(name), folded);
    }

    void harfDuzelt()
    {
        Fixture f;
        f.holder(1, QStringLiteral("Gülşah"), QStringLiteral("Çiçek"));
        // Inserted directly instead of through holder(), which would bind a value for SOYADI;
        // leaving the column out makes it null.
        f.exec(QStringLiteral("insert into KART (SIRA, ADI) values (2, 'Ömer')")); // no surname
        MaintenanceTools(*f.tr).harfDuzelt();
        QCOMPARE(f.one(QStringLiteral("select ADI || '/' || SOYADI from KART where SIRA = 1")).toString(),
                 QStringLiteral("GUlSah/CiCek"));
        QCOMPARE(f.one(QStringLiteral("select ADI from KART where SIRA = 2")).toString(),
                 QStringLiteral("Omer"));
        // A null surname must stay null and not turn into an empty string. The check on ADI just
        // above proves that the row exists, so null here can't mean a missing row.
        QVERIFY(f.one(QStringLiteral("select SOYADI from KART where SIRA = 2")).isNull());
    }

    void tipiEsitle()
    {
        Fixture f;
        f.exec(QStringLiteral("insert into KART (SIRA, OZELNOT6, DEPARTMANI, BOLUMU, GRUBU) "
                              "values (7, 'Memur', 'Mutfak', 'Sıcak', 'A')"));
        f.exec(QStringLiteral("insert into KART (SIRA, OZELNOT6, DEPARTMANI, BOLUMU, GRUBU) "
                              "values (8, 'İşçi', 'Depo', 'Soğuk', 'B')"));
        f.passage(QStringLiteral("7"), kDay, QStringLiteral("p1"));
        f.passage(QStringLiteral("7"), kDay.addDays(-1), QStringLiteral("p2"));
        f.passage(QStringLiteral("8"), kDay, QStringLiteral("p3"));
        // Key 70 belongs to no holder and begins with the 7 of an existing one, so p4 would be
        // filled if keys were compared by prefix.
        f.passage(QStringLiteral("70"), kDay, QStringLiteral("p4"));
        MaintenanceTools(*f.tr).tipiEsitle();
        const auto classOf = [&](const QString& tag) {
            // In SQL, joining text with a null gives null for the whole result. Coalesce turns
            // each missing part into "-", so one string shows all four columns.
            return f
                .one(QStringLiteral("select coalesce(TUR2, '-') || '/' || coalesce(DEPARTMAN, '-') || '/' || "
                                    "coalesce(BOLUMADI, '-') || '/' || coalesce(GRUBU, '-') from ISLEM "
                                    "where ADI = '%1'")
                         .arg(tag))
                .toString();
        };
        QCOMPARE(classOf(QStringLiteral("p1")), QStringLiteral("Memur/Mutfak/Sıcak/A"));
        QCOMPARE(classOf(QStringLiteral("p2")), QStringLiteral("Memur/Mutfak/Sıcak/A"));
        QCOMPARE(classOf(QStringLiteral("p3")), QStringLiteral("İşçi/Depo/Soğuk/B"));
        QCOMPARE(classOf(QStringLiteral("p4")), QStringLiteral("-/-/-/-"));
    }

    // Each command asks for the code with its own title and prompt; a wrong or cancelled code does
    // nothing and shows nothing.
    void guard_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("answer"); // "right", "wrong" or "cancel"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        const struct {
            const char* tool;
            MaintenanceGuardText text;
        } tools[] = {
            {"IndexDuzelt", maintenance::indexDuzelt()},
            {"GelmeyenKonturDus", maintenance::konturDus()},
            {"KucukHarfBuyukHarf", maintenance::harfDuzelt()},
            {"TipiVerileriniEsitle", maintenance::tipiEsitle()},
        };
        // Crosses four tools with three answers, giving twelve rows named like "IndexDuzelt
        // wrong". Title and prompt come from the same functions that supply the guard texts, so
        // the test checks which text is used and not its wording.
        for (const auto& t : tools)
            for (const char* answer : {"right", "wrong", "cancel"})
                QTest::addRow("%s %s", t.tool, answer) << t.tool << answer << t.text.title << t.text.prompt;
    }

    void guard()
    {
        QFETCH(QString, tool);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, prompt);

        Fixture f;
        f.exec(QStringLiteral("insert into KART (SIRA, ADI, OZELNOT6) values (1, 'Gülşah', 'Memur')"));
        f.grant(1, kDay, 0);
        // The passage is one day before kDay, so holder 1 counts as absent on kDay and the credit
        // of 0 falls to -1 when the code is right.
        f.passage(QStringLiteral("1"), kDay.addDays(-1));

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        if (answer == QLatin1String("cancel"))
            boxes.cancelInput();
        else
            boxes.type(answer == QLatin1String("right") ? kCode : QStringLiteral("12345678"));
        const yt::app::AccessGuard code([](const QString& typed) { return typed == kCode; });

        QString changed;
        QString doneText;
        // The tool name selects the command to run, and the final else takes the last tool, so a
        // tool added to guard_data needs its own branch before it.
        if (tool == QLatin1String("IndexDuzelt")) {
            servicecommands::IndexDuzelt(*f.tr, code);
            changed = QString::number(f.one(QStringLiteral("select SIRA from KART")).toInt());
            // With the single holder 1, the new key is 1 + 1001 + 1 = 1003; the two conditions
            // must agree, so any other answer must not lead to 1003.
            QCOMPARE(changed == QLatin1String("1003"), answer == QLatin1String("right"));
        } else if (tool == QLatin1String("GelmeyenKonturDus")) {
            servicecommands::GelmeyenKonturDus(*f.tr, code, kDay);
            QCOMPARE(f.one(QStringLiteral("select KONTOR from KONTORHAKKI")).toInt(),
                     answer == QLatin1String("right") ? -1 : 0);
            // Of the four commands, this one alone is expected to report completion in a box, so
            // doneText stays empty for the others.
            doneText = maintenance::konturDusTamam();
        } else if (tool == QLatin1String("KucukHarfBuyukHarf")) {
            servicecommands::KucukHarfBuyukHarf(*f.tr, code);
            QCOMPARE(f.one(QStringLiteral("select ADI from KART")).toString(),
                     answer == QLatin1String("right") ? QStringLiteral("GUlSah") : QStringLiteral("Gülşah"));
        } else {
            QCOMPARE(servicecommands::TipiVerileriniEsitle(*f.tr, code), answer == QLatin1String("right"));
            QCOMPARE(f.one(QStringLiteral("select TUR2 from ISLEM")).toString(),
                     answer == QLatin1String("right") ? QStringLiteral("Memur") : QString());
        }

        QVERIFY(!boxes.shown().isEmpty());
        // The code question must be the first box, with masked input. The boxes after it are
        // collected separately and must be none, or just the completion text after a right code.
        const yt::app::ShownBox ask = boxes.shown().first();
        QCOMPARE(ask.kind, yt::app::ShownBox::Kind::Input);
        QCOMPARE(ask.title, title);
        QCOMPARE(ask.text, prompt);
        QVERIFY(ask.masked);
        QStringList after;
        for (int i = 1; i < boxes.shown().size(); ++i)
            after << boxes.shown().at(i).text;
        QCOMPARE(after, answer == QLatin1String("right") && !doneText.isEmpty() ? QStringList{doneText}
                                                                                : QStringList{});
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestMaintenanceTools)
#include "tst_maintenancetools.moc"
