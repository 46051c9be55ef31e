#include "cardholderfixture.h"

#include "cardholders/bulkmealgrant.h"
#include "cardholders/unttaksit.h"
#include "cardholders/unttaksit2.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace yt::cardholders;

// Needed so that a filter can be a column of the test data.
Q_DECLARE_METATYPE(yt::cardholders::CardHolderFilter)

namespace
{
// The one code that the access guard in eraseAllNeedsTheCode() accepts.
const QString kCode = QStringLiteral("24681357");

// Card holders (SIRA KARTNO company department section group type), inserted out of key order:
//   3 300 ACME  URETIM  KAYNAK  A  ISCI
//   1 100 ACME  IDARE   MUHASEBE B  MEMUR
//   2 200 BETA  URETIM  KAYNAK  A  ISCI
//   4 ---  BETA  URETIM  BOYA    B  ISCI
void addPeople(CardholderFixture& f)
{
    f.exec("INSERT INTO KART (SIRA, KARTNO, ADI, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, OZELNOT6, HAFTALIK) "
           "VALUES (3, 300, 'C', 'ACME', 'URETIM', 'KAYNAK', 'A', 'ISCI', 'False')");
    f.exec("INSERT INTO KART (SIRA, KARTNO, ADI, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, OZELNOT6, HAFTALIK) "
           "VALUES (1, 100, 'A', 'ACME', 'IDARE', 'MUHASEBE', 'B', 'MEMUR', 'False')");
    f.exec("INSERT INTO KART (SIRA, KARTNO, ADI, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, OZELNOT6, HAFTALIK) "
           "VALUES (2, 200, 'B', 'BETA', 'URETIM', 'KAYNAK', 'A', 'ISCI', 'False')");
    // No KARTNO here, so the number stays NULL. This person can be in no number range, but must be
    // chosen when no range is in force.
    f.exec("INSERT INTO KART (SIRA, ADI, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, OZELNOT6, HAFTALIK) "
           "VALUES (4, 'D', 'BETA', 'URETIM', 'BOYA', 'B', 'ISCI', 'False')");
    // The four prices differ from each other, so a test can tell which one was copied into which
    // column.
    f.exec("INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS, CIKIS, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
           "VALUES (1, 'Öğle', '11:30:00', '13:30:00', '14:00:00', 5, 6, 7, 8)");
}

// Returns the first column in the order the query delivers it, so a caller that compares several
// rows needs an ORDER BY.
QList<int> ints(yt::db::Transaction& tr, const QString& sql)
{
    yt::db::Query q(tr, sql);
    q.execute();
    QList<int> values;
    while (q.next())
        values << q.value(0).toInt();
    return values;
}

// qFatal ends the test program and names the missing box, which is easier to trace than a crash on
// a null pointer at the caller. Names go through Latin-1, so they must be plain ASCII or Latin-1
// text.
template <typename T> T* box(QWidget& window, const char* name)
{
    auto* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no box %s", name);
    return found;
}

// Either bound may be std::nullopt, which stands for a number box left empty.
CardHolderFilter numbers(std::optional<int> a, std::optional<int> b)
{
    CardHolderFilter f;
    f.firstNumber = a;
    f.lastNumber = b;
    return f;
}
} // namespace

// Meal entitlements given to many card holders at once: by date range and by the weekly template.
class TestTaksit : public QObject
{
    Q_OBJECT

    yt::app::ScriptedMessageBackend m_boxes;
    // Declared after m_boxes so that it is destroyed first; the backend it refers to is then still
    // alive.
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;

    // Adds columns as well as rows, so it must run inside a _data function and before any extra
    // row. It stands outside the private slots, otherwise Qt Test would call it as a test of its
    // own.
    static void filterCases()
    {
        QTest::addColumn<CardHolderFilter>("who");
        QTest::addColumn<QList<int>>("chosen"); // KARTID, ascending

        QTest::newRow("no filter: everyone") << CardHolderFilter() << QList<int>{1, 2, 3, 4};
        QTest::newRow("number range inclusive") << numbers(200, 300) << QList<int>{2, 3};
        // One bound alone sets no limit. As a lower bound, 200 would leave 2 and 3, but everyone
        // is expected, including card holder 4, who has no number.
        QTest::newRow("only the first number box") << numbers(200, std::nullopt) << QList<int>{1, 2, 3, 4};
        QTest::newRow("only the second number box") << numbers(std::nullopt, 100) << QList<int>{1, 2, 3, 4};
        CardHolderFilter company;
        company.company = "ACME";
        QTest::newRow("company") << company << QList<int>{1, 3};
        CardHolderFilter mixed;
        // The conditions are joined with AND: URETIM alone matches 2, 3 and 4, and the section
        // KAYNAK then drops 4, who is in BOYA.
        mixed.department = "URETIM";
        mixed.section = "KAYNAK";
        mixed.group = "A";
        QTest::newRow("department, section and group") << mixed << QList<int>{2, 3};
        // The range 100 to 250 holds card holders 1 and 2; 1 is in IDARE, so the department leaves
        // only 2.
        CardHolderFilter narrowed = numbers(100, 250);
        narrowed.department = "URETIM";
        QTest::newRow("numbers and department") << narrowed << QList<int>{2};
        CardHolderFilter nobody;
        // Pasted into the SQL text, this value would make the condition true for everybody.
        // Compared as a value it equals no company, so the choice must be empty.
        nobody.company = "ACME' OR '1'='1";
        QTest::newRow("a quote is only text") << nobody << QList<int>{};
    }

private slots:
    void initTestCase() { m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes); }
    // Runs before every test and every data row, so counts such as shown().size() cover the
    // current row only.
    void init() { m_boxes.clear(); }

    void dateRangeGrant_data()
    {
        filterCases();
        CardHolderFilter type;
        // The type is tested for this grant only; weeklyGrant_data() uses the shared cases alone.
        // ISCI is stored for 2, 3 and 4, while 1 is MEMUR.
        type.type = "ISCI";
        QTest::newRow("type") << type << QList<int>{2, 3, 4};
    }
    void dateRangeGrant()
    {
        QFETCH(CardHolderFilter, who);
        QFETCH(QList<int>, chosen);
        CardholderFixture f;
        addPeople(f);
        // An entitlement for another meal that the grant must not touch; it is also the extra 1 in
        // the committed total at the end.
        f.exec("INSERT INTO HAKEDIS (KARTID, OGUNADI, MIKTAR) VALUES (1, 'Akşam', 2)");

        const BulkGrantResult result = DateRangeMealGrant(*f.tr).run(
            {who, QDate(2024, 5, 1), QDate(2024, 5, 31), QStringLiteral("Öğle"), 3});

        QVERIFY(!result.missingInput);
        QCOMPARE(result.granted, chosen.size());
        // With no DISTINCT in the query, a card holder who was given two rows would appear twice
        // and fail the comparison.
        QCOMPARE(ints(*f.tr, "SELECT KARTID FROM HAKEDIS WHERE OGUNADI = 'Öğle' ORDER BY KARTID"), chosen);
        // The meal's entry hours; no exit bound, no prices; the earlier entitlement stays.
        yt::db::Query q(*f.tr,
                        "SELECT COUNT(*) FROM HAKEDIS WHERE OGUNADI = 'Öğle' AND BASTAR = '2024-05-01' "
                        "AND BITTAR = '2024-05-31' AND BASSAAT = '11:30:00' AND BITSAAT = '13:30:00' "
                        "AND CIKIS IS NULL AND TUTAR IS NULL AND TUTAR3 IS NULL AND MIKTAR = 3 "
                        "AND SIRA IS NULL");
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), chosen.size());
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HAKEDIS WHERE OGUNADI = 'Akşam'").toInt(), 1);
        // The test does not commit after run(), so the grant itself must have done it for these
        // rows to count as committed.
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM HAKEDIS").toInt(), chosen.size() + 1);
    }

    void dateRangeGrantRefusesMissingInput_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("meal");
        QTest::newRow("no meal") << QDate(2024, 5, 1) << QDate(2024, 5, 2) << QString();
        QTest::newRow("no first date") << QDate() << QDate(2024, 5, 2) << QStringLiteral("Öğle");
        QTest::newRow("no last date") << QDate(2024, 5, 1) << QDate() << QStringLiteral("Öğle");
        // February 2024 has 29 days, so this QDate is invalid and must be refused just like an
        // empty one.
        QTest::newRow("impossible date") << QDate(2024, 2, 30) << QDate(2024, 5, 2) << QStringLiteral("Öğle");
    }
    void dateRangeGrantRefusesMissingInput()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, meal);
        CardholderFixture f;
        addPeople(f);
        // The empty filter chooses everyone, so the 0 rows below come from the refusal and not
        // from an empty choice.
        const BulkGrantResult result = DateRangeMealGrant(*f.tr).run({{}, from, to, meal, 1});
        QVERIFY(result.missingInput);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HAKEDIS").toInt(), 0);
    }

    void weeklyGrant_data() { filterCases(); }
    void weeklyGrant()
    {
        QFETCH(CardHolderFilter, who);
        QFETCH(QList<int>, chosen);
        CardholderFixture f;
        addPeople(f);
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN, OGUNADI, BASSAAT, BITSAAT, MIKTAR, TUTAR, TUTAR1, TUTAR2, "
               "TUTAR3, "
               "BASTAR) VALUES (2, 'Salı', 'Öğle', '11:30:00', '13:30:00', 1, 5, 6, 7, 8, '2024-01-01')");
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN, OGUNADI, MIKTAR) VALUES (1, 'Pazartesi', 'Akşam', 2)");
        f.exec("INSERT INTO HHAKEDIS (SIRA, KARTID, GUN, OGUNADI) VALUES (9, 1, 'Cuma', 'Sabah')");

        QCOMPARE(WeeklyMealGrant(*f.tr).run(who), chosen.size());

        QList<int> lines; // lines 1 and 2 for each card holder chosen
        for (qsizetype n = 0; n < chosen.size(); ++n)
            lines << 1 << 2;
        QCOMPARE(ints(*f.tr, "SELECT SIRA FROM HHAKEDIS WHERE SIRA < 9 ORDER BY KARTID, SIRA"), lines);
        QCOMPARE(ints(*f.tr, "SELECT DISTINCT KARTID FROM HHAKEDIS WHERE SIRA < 9 ORDER BY KARTID"), chosen);
        QCOMPARE(ints(*f.tr, "SELECT SIRA FROM KART WHERE HAFTALIK = 'True' ORDER BY SIRA"), chosen);
        // Everything but TUTAR3 is copied; the card holder's own row stays.
        QCOMPARE(
            f.scalar("SELECT COUNT(*) FROM HHAKEDIS WHERE SIRA = 2 AND GUN = 'Salı' AND OGUNADI = 'Öğle' "
                     "AND BASSAAT = '11:30:00' AND BITSAAT = '13:30:00' AND MIKTAR = 1 AND TUTAR = 5 "
                     "AND TUTAR1 = 6 AND TUTAR2 = 7 AND TUTAR3 IS NULL AND BASTAR = '2024-01-01'")
                .toInt(),
            chosen.size());
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HHAKEDIS WHERE SIRA = 9").toInt(), 1);
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM HHAKEDIS").toInt(), 2 * chosen.size() + 1);
    }

    void weeklyGrantWithEmptyTemplateSwitchesTheRuleOn()
    {
        CardholderFixture f;
        addPeople(f);
        CardHolderFilter who;
        who.company = "BETA";
        // Card holders 2 and 4 are counted and switched to the weekly rule even though there is no
        // line to copy.
        QCOMPARE(WeeklyMealGrant(*f.tr).run(who), 2);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HHAKEDIS").toInt(), 0);
        QCOMPARE(ints(*f.tr, "SELECT SIRA FROM KART WHERE HAFTALIK = 'True' ORDER BY SIRA"),
                 (QList<int>{2, 4}));
    }

    void secondWeeklyGrantAddsTheRowsAgain()
    {
        CardholderFixture f;
        addPeople(f);
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN, OGUNADI) VALUES (1, 'Pazartesi', 'Öğle')");
        WeeklyMealGrant grant(*f.tr);
        // The range 100 to 100 holds card holder 1 alone. One template line granted twice leaves
        // two rows: the grant neither replaces nor skips what is already there.
        grant.run(numbers(100, 100));
        grant.run(numbers(100, 100));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HHAKEDIS WHERE KARTID = 1").toInt(), 2);
    }

    // The erase command: the masked box with the command's title and prompt; only the right code erases,
    // every card holder's weekly rows, and a wrong or cancelled code shows nothing further.
    void eraseAllNeedsTheCode_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("erased");
        QTest::newRow("right code") << std::optional<QString>(kCode) << true;
        QTest::newRow("wrong code") << std::optional<QString>(QStringLiteral("1234")) << false;
        // An empty text is a confirmed box with nothing typed; the next row, an optional without a
        // value, is a cancelled box.
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("cancelled") << std::optional<QString>() << false;
    }
    void eraseAllNeedsTheCode()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, erased);
        CardholderFixture f;
        addPeople(f);
        f.exec("UPDATE KART SET HAFTALIK = 'True' WHERE SIRA IN (1, 2)");
        f.exec("INSERT INTO HHAKEDIS (SIRA, KARTID, GUN) VALUES (1, 1, 'Pazartesi')");
        f.exec("INSERT INTO HHAKEDIS (SIRA, KARTID, GUN) VALUES (1, 2, 'Salı')");
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN) VALUES (1, 'Salı')");
        // The refused cases expect 2 committed rows at the end, so the setup has to be committed
        // before the command runs.
        f.tr->commitRetaining();
        Tfrmtaksit2 w(*f.tr);
        w.setAccessGuard(yt::app::AccessGuard([](const QString& code) { return code == kCode; }));
        // The reply is queued first because the command asks for it while trigger() is still
        // running.
        if (typed)
            m_boxes.type(*typed);
        else
            m_boxes.cancelInput();

        // True is expected for a wrong or cancelled code too, so it says nothing about whether
        // rows were erased.
        QVERIFY(w.commands().trigger("Sifirla"));

        // Exactly one box, the input box itself: no message may follow, whatever was typed.
        QCOMPARE(m_boxes.shown().size(), 1);
        const yt::app::ShownBox box = m_boxes.last();
        QCOMPARE(box.kind, yt::app::ShownBox::Kind::Input);
        QCOMPARE(box.title, Tfrmtaksit2::resetTitle());
        QCOMPARE(box.text, Tfrmtaksit2::resetPrompt());
        QVERIFY(box.masked);
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM HHAKEDIS").toInt(), erased ? 0 : 2);
        // Erasing removes the weekly rows only. The HAFTALIK switches of card holders 1 and 2 and
        // the template line must stay in all four cases.
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM KART WHERE HAFTALIK = 'True'").toInt(), 2);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM YHAKEDIS").toInt(), 1);
    }

    void dateRangeWindowWarnsWithoutMeal()
    {
        CardholderFixture f;
        addPeople(f);
        Tfrmtaksit w(*f.tr);
        box<yt::ui::NullableDateEdit>(w, "tarih1")->setDate(QDate(2024, 5, 1));
        box<yt::ui::NullableDateEdit>(w, "tarih2")->setDate(QDate(2024, 5, 31));
        // Both dates are filled in, so the missing meal is the only reason for the warning.
        QVERIFY(w.commands().trigger("IslemiBaslat"));
        QCOMPARE(m_boxes.texts(), QStringList{DateRangeMealGrant::missingInputText()});
        // Rejected is also the result of a dialog that was never finished, so this shows that the
        // window was not accepted.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HAKEDIS").toInt(), 0);
    }

    void dateRangeWindowGrantsWhatItsFieldsSay()
    {
        CardholderFixture f;
        addPeople(f);
        Tfrmtaksit w(*f.tr);
        // The quantity is not set anywhere in this test; the MIKTAR = 1 in the last check is this
        // starting value.
        QCOMPARE(box<QSpinBox>(w, "miktar")->value(), 1);
        // The text goes straight into the line edit, without setDate(). The BASTAR check at the
        // end shows that the command still reads it as 1 May 2024.
        box<yt::ui::NullableDateEdit>(w, "tarih1")
            ->lineEdit()
            ->setText(QStringLiteral("01.05.2024")); // still being typed
        box<yt::ui::NullableDateEdit>(w, "tarih2")->setDate(QDate(2024, 5, 31));
        box<yt::ui::DefinitionCombo>(w, "ogun")->setValue(QStringLiteral("Öğle"));
        box<yt::ui::DefinitionCombo>(w, "tipi")->setValue(QStringLiteral("MEMUR"));
        // A first number without a last one sets no range, as in filterCases(). It is the type
        // MEMUR that narrows the choice to card holder 1.
        box<QLineEdit>(w, "no1")->setText(QStringLiteral("100"));
        QVERIFY(w.commands().trigger("IslemiBaslat"));
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(ints(*f.tr, "SELECT KARTID FROM HAKEDIS WHERE BASTAR = '2024-05-01' AND MIKTAR = 1"),
                 QList<int>{1});
    }

    // The template grid's commands, and the grant posting the line being edited first.
    void weeklyWindowTemplateAndGrant()
    {
        CardholderFixture f;
        addPeople(f);
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN, OGUNADI, MIKTAR) VALUES (4, 'Cuma', 'Akşam', 1)");
        Tfrmtaksit2 w(*f.tr);
        yt::db::Dataset& rows = w.templateRows();

        QVERIFY(w.commands().trigger("YeniKayit"));
        QCOMPARE(rows.state(), yt::db::Dataset::State::Insert);
        // The existing line has SIRA 4, so the new one gets the next number, 5.
        QCOMPARE(rows.value("SIRA").toInt(), 5);
        QCOMPARE(rows.value("GUN").toString(), QStringLiteral("Pazartesi"));
        // Choosing a meal fills the line from its OGUNTANIM row: the hours 11:30 and 13:30, and
        // the prices up to TUTAR3 = 8.
        w.OgunSecildi(QStringLiteral("Öğle"));
        QCOMPARE(rows.value("OGUNADI").toString(), QStringLiteral("Öğle"));
        QCOMPARE(rows.value("BASSAAT").toTime(), QTime(11, 30));
        QCOMPARE(rows.value("BITSAAT").toTime(), QTime(13, 30));
        QCOMPARE(rows.value("TUTAR3").toDouble(), 8.0);
        QCOMPARE(rows.value("MIKTAR").toInt(), 1);

        // "Sil" answered "No" keeps the line.
        m_boxes.answer(yt::app::Button::No);
        QVERIFY(w.commands().trigger("Sil"));
        // The new line is still unposted here, which is the state the grant below has to deal
        // with.
        QCOMPARE(rows.state(), yt::db::Dataset::State::Insert);

        // Only card holder 1 is in IDARE, so nobody else may receive weekly rows.
        box<yt::ui::DefinitionCombo>(w, "departman")->setValue(QStringLiteral("IDARE"));
        QVERIFY(w.commands().trigger("IslemiBaslat"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM YHAKEDIS").toInt(), 2);
        QCOMPARE(ints(*f.tr, "SELECT SIRA FROM HHAKEDIS WHERE KARTID = 1 ORDER BY SIRA"), (QList<int>{4, 5}));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HHAKEDIS WHERE KARTID <> 1").toInt(), 0);
    }

    void weeklyWindowDeletesTheLineAfterYes()
    {
        CardholderFixture f;
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN) VALUES (1, 'Cuma')");
        f.exec("INSERT INTO YHAKEDIS (SIRA, GUN) VALUES (2, 'Salı')");
        Tfrmtaksit2 w(*f.tr);
        // Moves to the line with SIRA 2, since the command deletes the current line; the one with
        // SIRA 1 must remain.
        w.templateRows().last();
        m_boxes.answer(yt::app::Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        // Only the start of the question is compared, so text after it may change freely.
        QVERIFY(m_boxes.last().text.startsWith(QStringLiteral("Bu Kayıt Silinecektir.")));
        QCOMPARE(ints(*f.tr, "SELECT SIRA FROM YHAKEDIS"), QList<int>{1});
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM YHAKEDIS").toInt(), 1);
    }
};

QTEST_MAIN(TestTaksit)
#include "tst_taksit.moc"
