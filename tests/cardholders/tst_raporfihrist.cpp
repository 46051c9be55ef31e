/*
 * Runs the card-holder report window against four known people and reads the prepared report back
 * item by item. A test fills the database, builds the window for one report kind, sets its boxes
 * by object name and calls prepareReport(), or RaporAl() to go through the preview. printedBy()
 * then gives the texts an item printed, in print order, so one comparison covers both who was
 * chosen and how they were sorted. The people must be in the database before the report is
 * prepared.
 */
#include "cardholderfixture.h"
#include "reportprobe.h"

#include "cardholders/cardholderlist.h"
#include "cardholders/untraporfishrist.h"
#include "platform/app/launcher.h"
#include "platform/app/nameregistry.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/ui/definitioncombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using yt::report::PreparedReport;

namespace
{
// The card holders of every case (SIRA KARTNO ADI SOYADI company department section group):
//   1 30 AYŞE   KAYA   BETA URETIM KAYNAK   A
//   2 10 MEHMET ARSLAN ACME IDARE  MUHASEBE B
//   3 20 ALİ    YILMAZ ACME URETIM BOYA     A
//   4 40 ALİCAN DEMİR  BETA IDARE  MUHASEBE B
void addPeople(CardholderFixture& f)
{
    // Each string is pasted as it stands into the VALUES list below, so its nine values must
    // follow the column order there. Key order gives the numbers 30, 10, 20, 40, which none of the
    // expected sort orders equals, so an unsorted list cannot pass for a sorted one.
    const char* rows[] = {"1, 30, 'AYŞE', 'KAYA', 'BETA', 'URETIM', 'KAYNAK', 'A', '0532 1'",
                          "2, 10, 'MEHMET', 'ARSLAN', 'ACME', 'IDARE', 'MUHASEBE', 'B', '0532 2'",
                          "3, 20, 'ALİ', 'YILMAZ', 'ACME', 'URETIM', 'BOYA', 'A', '0532 3'",
                          "4, 40, 'ALİCAN', 'DEMİR', 'BETA', 'IDARE', 'MUHASEBE', 'B', '0532 4'"};
    for (const char* row : rows)
        f.exec(
            QStringLiteral("INSERT INTO KART (SIRA, KARTNO, ADI, SOYADI, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, "
                           "CEPTEL) VALUES (%1)")
                .arg(QString::fromUtf8(row)));
    // lists() expects this UNVANI in the report's "unvan" item.
    f.exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'MERKEZ YEMEKHANE')");
}

// A default Fields stands for empty boxes and the first sort order; sort is an index into the
// "siralama" combo.
struct Fields {
    QString no1, no2, adi, soyadi, sirketi;
    int sort = 0;
};

// The boxes are looked up by object name, so these strings must change together with the names in
// the window.
void fillIn(Tfrmraporfihrist& w, const Fields& fields)
{
    w.findChild<QLineEdit*>("no1")->setText(fields.no1);
    w.findChild<QLineEdit*>("no2")->setText(fields.no2);
    w.findChild<QLineEdit*>("adi")->setText(fields.adi);
    w.findChild<QLineEdit*>("soyadi")->setText(fields.soyadi);
    w.findChild<yt::ui::DefinitionCombo*>("sirketi")->setValue(fields.sirketi);
    w.findChild<QComboBox*>("siralama")->setCurrentIndex(fields.sort);
}
} // namespace

// QTest::addColumn and QFETCH carry Fields through the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Fields)

// The card-holder lists of "Personel Raporları": which card holders, in which order, under which headings.
class TestRaporFihrist : public QObject
{
    Q_OBJECT

private slots:
    void lists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("numbers"); // KARTNO as printed, in order
        QTest::addColumn<QStringList>("groups");  // group headings, in order

        using L = QStringList;
        QTest::newRow("1: nothing filled, by number") << 1 << Fields() << L{"10", "20", "30", "40"} << L{};
        // ALİ, ALİCAN, AYŞE, MEHMET: the shorter name comes before the longer one that begins with
        // it.
        QTest::newRow("1: by first name") << 1 << Fields{.sort = 1} << L{"20", "40", "30", "10"} << L{};
        QTest::newRow("1: by surname") << 1 << Fields{.sort = 2} << L{"10", "40", "30", "20"} << L{};
        // Inside a company the order follows the first name: ALİ (20) before MEHMET (10) in ACME,
        // ALİCAN (40) before AYŞE (30) in BETA. Sorting by number inside the company would give
        // 10, 20, 30, 40 instead.
        QTest::newRow("2: by company") << 2 << Fields{.sort = 3} << L{"20", "10", "40", "30"} << L{};
        QTest::newRow("2: by group") << 2 << Fields{.sort = 6} << L{"20", "30", "40", "10"} << L{};
        QTest::newRow("1: number range") << 1 << Fields{.no1 = "15", .no2 = "35"} << L{"20", "30"} << L{};
        // A single number box does not filter. Taken as an upper bound, 15 would leave only card
        // 10.
        QTest::newRow("1: one number box only")
            << 1 << Fields{.no2 = "15"} << L{"10", "20", "30", "40"} << L{};
        // The percent sign works as in SQL LIKE: "ALİ%" finds ALİ and ALİCAN, while the plain
        // "ALİ" of the next row finds only the exact name.
        QTest::newRow("1: name with wildcard") << 1 << Fields{.adi = "ALİ%"} << L{"20", "40"} << L{};
        QTest::newRow("1: name without wildcard") << 1 << Fields{.adi = "ALİ"} << L{"20"} << L{};
        // Both conditions must hold. KAYA, ARSLAN and YILMAZ contain an A, but of these only KAYA
        // is in BETA.
        QTest::newRow("1: surname and company")
            << 1 << Fields{.soyadi = "%A%", .sirketi = "BETA"} << L{"30"} << L{};
        // Sort index 2 alone would give the surname order 10, 40, 30, 20; a grouped kind has to
        // keep its groups together, so its own order wins.
        QTest::newRow("3: by company whatever the sort")
            << 3 << Fields{.sort = 2} << L{"20", "10", "40", "30"} << L{"Şirketi : ACME", "Şirketi : BETA"};
        QTest::newRow("4: by department")
            << 4 << Fields() << L{"40", "10", "20", "30"} << L{"Departmanı : IDARE", "Departmanı : URETIM"};
        QTest::newRow("5: by section") << 5 << Fields() << L{"20", "30", "40", "10"}
                                       << L{"Bölümü : BOYA", "Bölümü : KAYNAK", "Bölümü : MUHASEBE"};
        // The company filter leaves cards 10 and 20, one in each group, so both headings are still
        // printed.
        QTest::newRow("6: by group, filtered")
            << 6 << Fields{.sirketi = "ACME"} << L{"20", "10"} << L{"Grubu : A", "Grubu : B"};
    }
    void lists()
    {
        QFETCH(int, kind);
        QFETCH(Fields, fields);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, groups);
        CardholderFixture f;
        addPeople(f);
        OperatorRow koop(*f.tr);
        Tfrmraporfihrist w(*f.tr, kind);
        fillIn(w, fields);

        const PreparedReport report = w.prepareReport();

        QCOMPARE(printedBy(report, "dno"), numbers);
        // Kinds 1 and 2 print no group heading at all, hence the empty lists in their rows.
        QCOMPARE(printedBy(report, "gBaslik"), groups);
        QCOMPARE(printedBy(report, "unvan").value(0), QStringLiteral("MERKEZ YEMEKHANE"));
        // The total counts the people who passed the filter, not the whole table: the number range
        // case prints "Toplam : 2 Adet Personel". Comparing with a one-element list also demands
        // that the line is printed once.
        QCOMPARE(printedBy(report, "sAdet"),
                 QStringList{QStringLiteral("Toplam : %1 Adet Personel").arg(numbers.size())});
        QCOMPARE(printedBy(report, "pfSayfa").value(0), QStringLiteral("Sayfa : 1"));
    }

    // Each kind's title and columns.
    void headings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("lastColumn");
        QTest::newRow("1") << 1 << QStringList{"PERSONEL LİSTESİ"} << "Parmak/Kart No"
                           << "Tipi";
        QTest::newRow("2") << 2 << QStringList{"PERSONEL TELEFON LİSTESİ"} << "Parmak No"
                           << "Cep Tel";
        QTest::newRow("3") << 3 << QStringList{"ŞİRKETLERİNE GÖRE", "PERSONEL LİSTESİ"} << "Parmak No"
                           << "E-Mail";
        QTest::newRow("4") << 4 << QStringList{"DEPARTMANLARINA GÖRE ", "PERSONEL LİSTESİ"} << "Personel No"
                           << "E-Mail";
        QTest::newRow("5") << 5 << QStringList{"BÖLÜMLERİNE GÖRE ", "PERSONEL LİSTESİ"} << "Personel No"
                           << "Cep Tel";
        QTest::newRow("6") << 6 << QStringList{"GRUBUNA GÖRE ", "PERSONEL LİSTESİ"} << "Personel No"
                           << "Cep Tel";
    }
    void headings()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, title);
        QFETCH(QString, firstColumn);
        QFETCH(QString, lastColumn);
        CardholderFixture f;
        addPeople(f);
        OperatorRow koop(*f.tr);
        Tfrmraporfihrist w(*f.tr, kind);
        const PreparedReport report = w.prepareReport();
        // Kinds 1 and 2 have a one-line title, so for them the two items together must print a
        // single text. The trailing spaces in some expected titles are part of the comparison.
        QStringList printedTitle = printedBy(report, "baslik1") + printedBy(report, "baslik2");
        QCOMPARE(printedTitle, title);
        QCOMPARE(printedBy(report, "hno").value(0), firstColumn);
        const auto& header = report.pages.at(0).bands;
        QStringList captions;
        // Captions are collected in the order the items stand in the page header band of the first
        // page, and last() below relies on that order.
        for (const auto& band : header)
            if (band.type == yt::report::BandType::PageHeader)
                for (const auto& item : band.items)
                    captions << item.text;
        QCOMPARE(captions.size(), 7);
        QCOMPARE(captions.last(), lastColumn);
    }

    // "Rapor Al" shows the list in the preview and closes the window; a kind without a list shows nothing.
    void reportGoesToThePreview_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("previewed");
        QTest::newRow("list") << 2 << true;
        QTest::newRow("kind without a list") << 7 << false;
        QTest::newRow("kind 0") << 0 << false;
    }
    void reportGoesToThePreview()
    {
        QFETCH(int, kind);
        QFETCH(bool, previewed);
        CardholderFixture f;
        addPeople(f);
        OperatorRow koop(*f.tr);
        Tfrmraporfihrist w(*f.tr, kind);
        // Constructing the window is enough to make it findable by this name; it has not been
        // shown yet.
        QCOMPARE(yt::app::NameRegistry::find("frmraporfihrist"), &w);
        // Stays -1 when no preview opens, which keeps that case apart from a preview with an empty
        // list (0).
        int rows = -1;
        // The hook has to be in place before RaporAl() runs. It reads the report out of the
        // preview and closes whatever window it is handed.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&window))
                rows = int(printedBy(preview->report(), "dno").size());
            window.close();
        });
        w.RaporAl();
        QCOMPARE(rows, previewed ? 4 : -1);
        // The window ends as accepted in every case, also for kinds 0 and 7, which open no
        // preview.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void sortListOffersTheSevenOrders()
    {
        CardholderFixture f;
        Tfrmraporfihrist w(*f.tr, 1);
        auto* sort = w.findChild<QComboBox*>("siralama");
        QCOMPARE(sort->count(), 7);
        // Index 3 is the company order that lists_data() selects with sort = 3; the text ends in a
        // space.
        QCOMPARE(sort->itemText(3), QStringLiteral("Şirketine Göre Sırala "));
        w.show();
        QCOMPARE(sort->currentIndex(), 0);
    }
};

// The tests create widgets, so they need the application object with GUI support that QTEST_MAIN
// sets up.
QTEST_MAIN(TestRaporFihrist)
#include "tst_raporfihrist.moc"
