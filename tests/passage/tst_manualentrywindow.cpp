#include "passagefixture.h"

#include "passage/passagetexts.h"
#include "passage/untperhareket.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/barlayout.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/picturebox.h"
#include "support/tempdataroot.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace yt::passage;
using yt::db::Query;

// The manual passage window on an embedded database, driven through its commands.
class TestManualEntryWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDatabase> m_database;
    // Declared before m_scope, which refers to it: members are destroyed in reverse order, so the
    // backend outlives its registration.
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::testsupport::TempDataRoot> m_root;

    // The window over the fixture's rows; "Ekle" picks the card holder `chosen`.
    std::unique_ptr<Tfrmperhareket> open(FixtureScope& scope, double chosen = 7, const QString& fax = "False",
                                         std::function<void(const QString&, const QString&)> smsGonder = {})
    {
        PerHareketHandOver handOver;
        handOver.islemAd = QStringLiteral("Üye Giriş Çıkış İşlemi");
        handOver.setting = [fax](const QString& column) { return column == "FAX" ? fax : QString(); };
        handOver.kartAra = [chosen](int startKey) { return startKey == 0 ? chosen : -1; };
        handOver.smsGonder = std::move(smsGonder);
        auto window = std::make_unique<Tfrmperhareket>(
            scope.tr, yt::sys::PathMapper(m_root->path(), m_root->filePath("backup")), handOver);
        window->show();
        return window;
    }

    // Looks a field up by object name and type together; a wrong type is reported as missing too.
    // qFatal() ends the program, so callers may use the pointer without a check.
    template <typename T> T* field(Tfrmperhareket& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no field %s", name);
        return found;
    }

private slots:
    void initTestCase()
    {
        m_database = std::make_unique<FixtureDatabase>();
        // Set for the whole run. From here on a message box is recorded and answered by m_boxes
        // instead of waiting for a click.
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }

    void init()
    {
        FixtureScope::clearTables(*m_database);
        m_boxes.clear();
        m_root = std::make_unique<yt::testsupport::TempDataRoot>();
    }

    void newEntryIsDecidedAndStored();
    void badInputStoresNothing_data();
    void badInputStoresNothing();
    void photoFileThatIsNoPicture();
    void searchAndDelete();
    void smsCommandHandsTheRowOver();
};

// Follows one entry from the empty form to the stored row and on to the figures shown after
// saving.
void TestManualEntryWindow::newEntryIsDecidedAndStored()
{
    PassageFixture f;
    // Needed because open() leaves the balance test on: without the load the entry would be
    // refused for want of money.
    f.loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 100}};
    // A phone call shares the table ISLEM, and new keys continue after the highest one there. The
    // row saved below therefore gets 40 + 1 = 41.
    f.phoneCallKey = 40;
    FixtureScope scope(*m_database, f);
    auto window = open(scope);
    QVERIFY(window->commands().trigger("Yeni"));
    QCOMPARE(field<QLineEdit>(*window, "ISLEMAD")->text(), QStringLiteral("Üye Giriş Çıkış İşlemi"));
    window->Ekle();
    QCOMPARE(field<QComboBox>(*window, "ISLEMTIPI")->currentText(), kEntry);
    // Called directly, since the test moves no keyboard focus. This step sets the entry date, the
    // entry time and the provisional decision.
    window->IslemTipiExit();
    QVERIFY(window->commands().trigger("Kaydet"));
    QCOMPARE(m_boxes.texts(), QStringList{"Bilgileri Kayıt Edildi"});

    Query row(scope.tr, "select * from ISLEM where SIRAKOD = 41");
    row.execute();
    QVERIFY(row.next());
    // In the order of the column list below. The last value, DURUM, is empty because manual rows
    // carry none.
    const QStringList expected{"7",
                               "Ali Veli",
                               "123",
                               "05321234567",
                               "Şirket A",
                               "Üretim",
                               "Montaj",
                               "Vardiya 1",
                               "Yemekhane",
                               "Memur",
                               "Yemekhane Giriş",
                               "Giriş",
                               "05.06.2024",
                               "12:30:00",
                               "Öğle",
                               "Öğle",
                               "10",
                               kEntryGranted,
                               kMealRight,
                               ""};
    QStringList actual;
    for (const char* column :
         {"ILGILIKISIKOD", "ILGILIKISIAD", "PARMAKIZINO", "TEL",      "SIRKETI",   "DEPARTMAN",   "BOLUMADI",
          "GRUBU",         "TUR1",         "TUR2",        "ISLEMAD",  "ISLEMTIPI", "GIDISTARIHI", "GELISSAAT",
          "OGUNADI",       "BANKAAD",      "FIYAT",       "ACIKLAMA", "KONU",      "DURUM"}) {
        const QVariant v = row.value(QLatin1String(column));
        // Dates and times are written out in a fixed format, so the comparison does not hang on
        // QVariant's own text form. Numbers pass through toString(), which makes the price "10".
        actual << (v.typeId() == QMetaType::QDate   ? v.toDate().toString("dd.MM.yyyy")
                   : v.typeId() == QMetaType::QTime ? v.toTime().toString("HH:mm:ss")
                                                    : v.toString());
    }
    QCOMPARE(actual, expected);
    // A NULL and an empty text look alike after toString(), so the exit columns of an entry are
    // tested for NULL separately.
    QVERIFY(row.value("DONUSTARIHI").isNull() && row.value("CIKISSAAT").isNull());

    // The saved row is the first; its card holder's figures over his whole life.
    QCOMPARE(window->rows().value("SIRAKOD").toInt(), 41);
    QCOMPARE(window->windowTitle(), QStringLiteral("Ali Veli"));
    // 100 loaded less the 10 just spent leaves 90. The boxes show two decimals after a comma.
    QCOMPARE(field<QLineEdit>(*window, "TYUK")->text(), QStringLiteral("100,00"));
    QCOMPARE(field<QLineEdit>(*window, "THAR")->text(), QStringLiteral("10,00"));
    QCOMPARE(field<QLineEdit>(*window, "TKALAN")->text(), QStringLiteral("90,00"));
    QCOMPARE(field<QLineEdit>(*window, "KONU")->text(), kMealRight);
}

void TestManualEntryWindow::badInputStoresNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("entry date") << "GIDISTARIHI"
                                << "32.13.2024"
                                << "Giriş Tarihi: \"32.13.2024\" geçerli bir tarih değil.";
    QTest::newRow("row date") << "TARIH"
                              << "5 Haziran"
                              << "İşlem Tarihi: \"5 Haziran\" geçerli bir tarih değil.";
    QTest::newRow("entry time") << "GELISSAAT"
                                << "25:61"
                                << "Giriş Saati: \"25:61\" geçerli bir saat değil.";
}

void TestManualEntryWindow::badInputStoresNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    PassageFixture f;
    FixtureScope scope(*m_database, f);
    // "True" switches the balance test off, as this fixture has no money loaded.
    auto window = open(scope, 7, "True");
    window->Yeni();
    window->Ekle();
    // The common base of the date and time boxes, so one lookup serves all three rows.
    auto* edit = window->findChild<yt::ui::NullableTemporalEdit*>(box);
    QVERIFY(edit);
    // Goes to the inner line edit, because the text is no valid value and has to arrive as a user
    // would have typed it.
    edit->lineEdit()->setText(typed);
    window->Kaydet();

    QCOMPARE(m_boxes.shown().size(), 1);
    // Compares the beginning alone, so the warning may go on with further advice.
    QVERIFY2(m_boxes.last().text.startsWith(message), qPrintable(m_boxes.last().text));
    QCOMPARE(m_boxes.last().icon, yt::app::Icon::Warning);
    QCOMPARE(scope.passageRows(), 0);
    // The new row has to stay open in the dataset. Otherwise the second Kaydet below would have
    // nothing left to store.
    QCOMPARE(window->rows().state(), yt::db::Dataset::State::Insert);
    QCOMPARE(edit->lineEdit()->text(), typed); // left for correcting

    // Corrected, the row is stored.
    edit->lineEdit()->setText(box.endsWith("SAAT") ? "12:00" : "5.6.2024");
    // Forgets the warning, so that the list compared below holds the second save's message alone.
    m_boxes.clear();
    window->Kaydet();
    QCOMPARE(m_boxes.texts(), QStringList{"Bilgileri Kayıt Edildi"});
    QCOMPARE(scope.passageRows(), 1);
}

// A file that cannot be read as a picture must give one error and no picture, and must not keep
// the next row's photo from showing.
void TestManualEntryWindow::photoFileThatIsNoPicture()
{
    PassageFixture f;
    // Belongs to the fixture's card holder with card number 123. The row added after it is the
    // newer one and comes first in the window.
    f.earlier << EarlierPassage{f.today, "Öğle", kEntryGranted};
    EarlierPassage other{f.today, "Öğle", kEntryGranted};
    other.person = "8";
    other.cardNumber = "124";
    f.earlier << other;
    FixtureScope scope(*m_database, f);
    // The folder has to exist before the two files are written, and photos are found by card
    // number.
    m_root->makeFolder("FOTOGRAFLAR");
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_root->filePath("FOTOGRAFLAR/123.jpg"), "JPG"));
    QFile broken(m_root->filePath("FOTOGRAFLAR/124.JPG"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Plain text under a picture's name: the file is found and opens, but cannot be decoded.
    broken.write("this is no picture");
    // Closing writes the buffered text out before the window reads the file.
    broken.close();

    auto window = open(scope); // the newest row is card holder 8's
    auto* resim = field<yt::ui::PictureBox>(*window, "resim");
    QVERIFY(!resim->hasPicture());
    // Opening alone loads the first row's photo, so the box is there before any command has run.
    QCOMPARE(m_boxes.shown().size(), 1);
    QCOMPARE(m_boxes.last().icon, yt::app::Icon::Error);
    QVERIFY2(m_boxes.last().text.contains("124.JPG"), qPrintable(m_boxes.last().text));
    QVERIFY(window->commands().trigger("Sonra"));
    QVERIFY(resim->hasPicture());
    // Still the first box: moving on to a good photo adds none.
    QCOMPARE(m_boxes.shown().size(), 1);
}

// Covers the search by date and company, then the question that precedes deletion.
void TestManualEntryWindow::searchAndDelete()
{
    PassageFixture f;
    f.earlier << EarlierPassage{f.today, "Öğle", kEntryGranted}
              << EarlierPassage{f.today.addDays(-1), "Öğle", kEntryGranted};
    FixtureScope scope(*m_database, f);
    Query(scope.tr, "update ISLEM set SIRKETI = 'Şirket A'").execute();
    // A phone call of today in the same company. Date and company both match the first search, so
    // the kind of row alone can keep it out of the result.
    Query call(scope.tr,
               "insert into ISLEM (SIRAKOD, TARIH, ISLEMAD, SIRKETI) values (9, :T, 'Telefon', 'Şirket A')");
    call.bindValue("T", f.today);
    call.execute();
    // Replaces the fixture's companies, so that Şirket B exists as a choice but has no passages.
    Query(scope.tr, "delete from SIRKETTANIM").execute();
    Query(scope.tr, "insert into SIRKETTANIM (SIRA, ADI) values (1, 'Şirket A')").execute();
    Query(scope.tr, "insert into SIRKETTANIM (SIRA, ADI) values (2, 'Şirket B')").execute();
    // Makes the rows permanent while the transaction stays open for the window.
    scope.tr.commitRetaining();
    auto window = open(scope);
    // Moves to the last row and takes its position plus one. An empty result has position -1 and
    // so counts as 0. The call changes the current row.
    auto countRows = [&] {
        window->rows().last();
        return window->rows().currentRow() + 1;
    };
    // Without a search all three rows are listed, the phone call among them.
    QCOMPARE(countRows(), 3);
    window->Arama(); // today, any company: the day's passages only
    QCOMPARE(countRows(), 1);
    window->findChild<yt::ui::DefinitionCombo*>("AramaSirket")->setValue("Şirket B");
    window->Arama();
    QCOMPARE(countRows(), 0);

    window->findChild<yt::ui::NullableDateEdit*>("AramaTarih")->clear();
    // If an empty date dropped the filter, the three rows would be back.
    window->Arama(); // no date: the filter stays
    QCOMPARE(countRows(), 0);

    // The first window still carries its filter, so deletion is tested in a new one.
    auto fresh = open(scope);
    fresh->rows().first();
    // The answer has to be ready before the command, because the question comes up while it runs.
    m_boxes.answer(yt::app::Button::No);
    QVERIFY(fresh->commands().trigger("Sil"));
    QCOMPARE(scope.passageRows(), 3);
    m_boxes.answer(yt::app::Button::Yes);
    QVERIFY(fresh->commands().trigger("Sil"));
    QCOMPARE(scope.passageRows(), 2);
    // Being the last box, the question also proves that no further message follows a deletion.
    QCOMPARE(m_boxes.last().text, QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"));
}

void TestManualEntryWindow::smsCommandHandsTheRowOver()
{
    PassageFixture f;
    FixtureScope scope(*m_database, f);
    {
        // Without the single-SMS window the command stays disabled.
        auto window = open(scope);
        QVERIFY(window->commands().contains("SmsGonder"));
        QVERIFY(!window->commands().isEnabled("SmsGonder"));
        QVERIFY(!window->commands().trigger("SmsGonder"));
    }
    QStringList handedOver;
    auto window =
        open(scope, 7, "False", [&](const QString& tel, const QString& ad) { handedOver << tel << ad; });
    auto* bars = window->findChild<yt::ui::BarManager*>();
    QVERIFY(bars);
    QCOMPARE(bars->layout().items("AnaMenu"),
             QStringList({"Ilk", "Once", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Dagitim", "Cikis"}));
    QVERIFY(window->commands().trigger("Yeni"));
    window->Ekle();
    QVERIFY(window->commands().trigger("SmsGonder"));
    QCOMPARE(handedOver, QStringList({"05321234567", "Ali Veli"}));
}

QTEST_MAIN(TestManualEntryWindow)
#include "tst_manualentrywindow.moc"
