// The family window on a small fixture: each card holder's own rows, a new, saved and deleted family
// member, the picture and what it refuses, the two forms; and the family search with its filters.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/familymembers.h"
#include "finance/picturemenu.h"
#include "finance/untaile.h"
#include "finance/untailedurum.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/picturefile.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;

// QTest keeps the columns of a data row in QVariant, so the struct needs a meta type before
// addColumn and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(yt::finance::FamilySearchFields)

namespace
{

// Types into a box as the operator does (the text replacing what it held), then leaves it.
void typeInto(QLineEdit* box, const QString& text)
{
    // setText() emits neither textEdited nor editingFinished, so the two signals a keyboard would
    // cause are sent by hand, in the order in which they would come.
    box->setText(text);
    emit box->textEdited(text);
    emit box->editingFinished();
}

void choose(yt::ui::DefinitionCombo* box, const QString& value)
{
    // setCurrentIndex() does not emit activated, which stands for a choice made by the operator.
    // The value has to be among the entries, since findText() gives -1 for an unknown one.
    box->setCurrentIndex(box->findText(value));
    emit box->activated(box->currentIndex());
}

// Finds a context menu entry by its exact caption. The callers trigger the result at once, so a
// changed caption has to be changed in the tests as well.
QAction* menuEntry(QWidget* box, const QString& caption)
{
    for (QAction* action : box->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace

// The tests drive the real windows through their commands, boxes and menu entries, and then check
// the dataset's state, the message boxes and the stored rows. The windows work on the fixture's
// transaction, so scalar() sees a saved row at once while committedScalar() does not. Message
// boxes go to m_boxes, which records them and gives the answers queued beforehand, so no test
// waits for an operator.
class TestAile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // m_boxes lives as long as the test object, so what an earlier test showed has to be
        // dropped before the new one counts messages.
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'ÇINAR SİTESİ')");
        m_f->exec("INSERT INTO KART (SIRA, UYENO, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, EVADRESI, EVIL) "
                  "VALUES (1, '1', 501, 'AYŞE', 'KAYA', 'FİTNESS', 'ALTIN', 'Gül Sok. 3', 'İZMİR')");
        m_f->exec("INSERT INTO KART (SIRA, UYENO, CARIKODU, ADI, SOYADI, GRUBU) "
                  "VALUES (2, '2', 502, 'ALİ', 'DEMİR', 'YÜZME')");
        m_f->exec("INSERT INTO KART (SIRA, UYENO, CARIKODU, ADI, SOYADI) VALUES (3, '3', 503, 'CAN', 'ŞEN')");
        // The second value is the key of the card holder, kept as text in ORTAKNO. Two card
        // holders have a ZEYNEP, so a deletion or search that ignores the card holder or surname
        // would show.
        addFamily(1, "1", "MEHMET", "KAYA", "Eşi", "EVLİ", "1980-04-02");
        addFamily(2, "1", "ZEYNEP", "KAYA", "Kızı", "BEKAR", "2010-09-15");
        addFamily(3, "2", "FATMA", "DEMİR", "Anneannesi", "EVLİ", "1941-01-20");
        addFamily(4, "2", "ZEYNEP", "DEMİR", "Kızı", "BEKAR", "2012-05-05");
        addFamily(5, "x", "YETİM", "SATIR", "Diğer", "", "2000-01-01"); // an ORTAKNO that is no key
        // Committed so that the rows added by a test are the only difference between its own view
        // and the committed one.
        m_f->tr->commitRetaining();
    }
    void cleanup()
    {
        // The message scope goes first and the database after it, the reverse of init().
        m_scope.reset();
        m_f.reset();
    }

    // Each card holder sees his own family rows; one without any starts a new row with his key.
    void rowsPerCardHolder_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two family members") << 1 << QStringList{"MEHMET", "ZEYNEP"};
        QTest::newRow("another member") << 2 << QStringList{"FATMA", "ZEYNEP"};
        // The one empty name is the new row that the window starts by itself; it already counts
        // among the fetched rows.
        QTest::newRow("none yet") << 3 << QStringList{""};
    }
    void rowsPerCardHolder()
    {
        QFETCH(int, member);
        QFETCH(QStringList, names);
        Tfrmaile w(*m_f->tr, member);
        w.show();
        yt::db::Dataset& rows = w.family();
        QStringList shown;
        // Reads by row number and does not move the current row, so the state checked below is
        // still the one the window opened with.
        for (int row = 0; row < rows.fetchedRows(); ++row)
            shown << rows.valueAt(row, rows.fieldIndex("ADI")).toString();
        QCOMPARE(shown, names);
        if (member == 3) {
            QCOMPARE(rows.state(), State::Insert);
            QCOMPARE(rows.value("ORTAKNO").toString(), QStringLiteral("3"));
            // Key 6 follows the 5 rows of the whole table, not the member's own rows, of which
            // there are none.
            QCOMPARE(rows.value("SIRA").toInt(), 6);
        }
    }

    // "Yeni Kayıt", typing and "Kaydet" store a family member of the shown card holder without a commit;
    // "Sil" deletes the chosen row only.
    void newSaveAndDelete()
    {
        {
            // The inner block destroys the window before the row is read, so the row must have
            // reached the database and not just the window's dataset.
            Tfrmaile w(*m_f->tr, 1);
            w.show();
            QVERIFY(w.commands().trigger("YeniKayit"));
            QCOMPARE(w.family().state(), State::Insert);
            typeInto(w.findChild<QLineEdit*>("edtAdi"), QStringLiteral("ELİF"));
            typeInto(w.findChild<QLineEdit*>("edtSoyadi"), QStringLiteral("KAYA"));
            // The choices are made after YeniKayit, so they land in the new row and not in the one
            // shown first.
            choose(w.findChild<yt::ui::DefinitionCombo*>("cmbYakinlik"), QStringLiteral("Anneannesi"));
            choose(w.findChild<yt::ui::DefinitionCombo*>("cmbMedeniHal"), QStringLiteral("EVLİ"));
            typeInto(w.findChild<yt::ui::NullableDateEdit*>("edtDogumTarihi")->lineEdit(),
                     QStringLiteral("05.06.1950"));
            QVERIFY(w.commands().trigger("Kaydet"));
            QCOMPARE(w.family().state(), State::Browse);
            QVERIFY(m_boxes.shown().isEmpty());
        }
        // The window filled in the card holder's key 1 and the next key 6 by itself. The date
        // typed as 05.06.1950 is read as day, month, year and stored as 5 June.
        QCOMPARE(m_f->scalar("SELECT ORTAKNO || ':' || SIRA || ':' || ADI || ':' || AILEDURUM || ':' || "
                             "MEDHAL || ':' || DOGTAR FROM AILE WHERE ADI = 'ELİF'")
                     .toString(),
                 QStringLiteral("1:6:ELİF:Anneannesi:EVLİ:1950-06-05"));
        // Kaydet leaves the commit to others: the row is visible in the window's transaction but
        // not outside it.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM AILE WHERE ADI = 'ELİF'").toInt(), 0);

        Tfrmaile w(*m_f->tr, 1);
        w.show();
        // The window holds member 1's rows only, so this finds key 2 and not the ZEYNEP of member
        // 2 with key 4.
        QVERIFY(w.family().locate("ADI", QStringLiteral("ZEYNEP")));
        // The answer is queued before the command, because the question is asked and answered
        // inside trigger().
        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("Sil"));
        // Five rows from init() and ELİF make six, so answering No deleted nothing. The command
        // itself still counts as triggered.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM AILE").toInt(), 6);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        // Key 2 is gone and key 4, the other ZEYNEP, is still there.
        QCOMPARE(m_f->scalar("SELECT LIST(SIRA, ',') FROM (SELECT SIRA FROM AILE ORDER BY SIRA)").toString(),
                 QStringLiteral("1,3,4,5,6"));
    }

    // A typed birth date that is no date is named and stops "Kaydet"; the row keeps what it had.
    void wrongBirthDateIsRefused()
    {
        Tfrmaile w(*m_f->tr, 1);
        w.show();
        QVERIFY(w.family().locate("SIRA", 1));
        // A valid change is made next to the wrong date, to show that Kaydet stores the row as a
        // whole or not at all.
        typeInto(w.findChild<QLineEdit*>("edtAdi"), QStringLiteral("MEHMET ALİ"));
        typeInto(w.findChild<yt::ui::NullableDateEdit*>("edtDogumTarihi")->lineEdit(),
                 QStringLiteral("31.02.1980"));
        // Leaving the date box may already have shown a message. Dropping it makes sure that the
        // one checked below comes from Kaydet.
        m_boxes.clear();
        QVERIFY(w.commands().trigger("Kaydet"));
        QVERIFY2(m_boxes.last().text.contains(QStringLiteral("Doğum Tarihi")),
                 qPrintable(m_boxes.last().text));
        // The row stays in edit, so the operator can correct the date without typing the name
        // again.
        QCOMPARE(w.family().state(), State::Edit);
        QCOMPARE(m_f->scalar("SELECT ADI || ' ' || DOGTAR FROM AILE WHERE SIRA = 1").toString(),
                 QStringLiteral("MEHMET 1980-04-02"));
    }

    // "Dosyadan Resim Al" stores a bitmap in the row; a file that is no picture, one too large on disk or
    // one whose header names too many pixels is refused with a message, and the row keeps its picture.
    void pictureFromFile_data()
    {
        // The column kind tells the test which file to prepare. An empty refusal means that the
        // picture is accepted.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("bitmap") << "bitmap"
                                << "";
        QTest::newRow("not a picture") << "text"
                                       << "Dosya bir resim değil";
        QTest::newRow("too many pixels") << "wide"
                                         << "Resim çok büyük";
        // The wording differs from the too many pixels case by one word, so a check on the start
        // of the text tells the two limits apart.
        QTest::newRow("file too large") << "huge"
                                        << "Resim dosyası çok büyük";
        QTest::newRow("missing file") << "missing"
                                      << "Resim dosyası bulunamadı";
    }
    void pictureFromFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        // All kinds use the same .bmp name, so the outcome depends on what the file holds and not
        // on its extension.
        const QString file = m_f->root.filePath(QStringLiteral("resim.bmp"));
        if (kind == QLatin1String("bitmap")) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(file, "BMP"));
        } else if (kind == QLatin1String("text")) {
            writeFile(file, "Bu bir resim degil.");
        } else if (kind == QLatin1String("wide")) {
            // One pixel wider than allowed but only one pixel high and one bit deep, so the file
            // stays small and the limit on pixels has to catch it, not the one on file size.
            QImage image(yt::ui::PictureFile::kMaxSide + 1, 1, QImage::Format_Mono);
            image.fill(0);
            QVERIFY(image.save(file, "PNG")); // a .bmp name on a small file of a huge picture
        } else if (kind == QLatin1String("huge")) {
            QFile big(file);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // resize() makes the file one byte too long without writing a picture into it. The
            // expected message speaks of the size, so the size is checked before the content. The
            // file is closed at the end of this block, before the window reads it.
            QVERIFY(big.resize(yt::ui::PictureFile::kMaxFileBytes + 1));
        }
        Tfrmaile w(*m_f->tr, 1);
        w.show();
        QVERIFY(w.family().locate("SIRA", 2));
        // Stands in for the file dialog. The lambda holds file by reference, which works because
        // file is declared before the window and outlives it.
        w.picture().setFileChooser([&] { return file; });
        auto* box = w.findChild<QWidget*>("resim");
        menuEntry(box, QStringLiteral("Dosyadan Resim Al"))->trigger();
        if (refusal.isEmpty()) {
            QVERIFY(m_boxes.shown().isEmpty());
            // Taking the picture only puts the row into edit; Kaydet stores it.
            QCOMPARE(w.family().state(), State::Edit);
            QVERIFY(w.commands().trigger("Kaydet"));
            QImage stored;
            // Naming the format makes the load fail if anything but a bitmap was stored. A bitmap
            // keeps its colours exactly, so the single pixel below can be compared for equality.
            QVERIFY(stored.loadFromData(m_f->scalar("SELECT RESIM FROM AILE WHERE SIRA = 2").toByteArray(),
                                        "BMP"));
            QCOMPARE(stored.size(), QSize(40, 30));
            QCOMPARE(stored.pixelColor(3, 3), QColor(Qt::red));
        } else {
            QVERIFY2(m_boxes.last().text.startsWith(refusal), qPrintable(m_boxes.last().text));
            // A refusal comes before the row is touched, so it is not even in edit.
            QCOMPARE(w.family().state(), State::Browse);
            QVERIFY(m_f->scalar("SELECT RESIM FROM AILE WHERE SIRA = 2").isNull());
        }
    }

    // The clipboard: a picture is taken and sent back; an empty clipboard is told; the scanner entries
    // say that no scanner program is installed; "Resmi Sil" clears the stored picture.
    void clipboardScannerAndDelete()
    {
        Tfrmaile w(*m_f->tr, 2);
        w.show();
        QVERIFY(w.family().locate("SIRA", 3));
        auto* box = w.findChild<QWidget*>("resim");
        // Emptied first, since the clipboard is shared and could still hold a picture from
        // elsewhere.
        QGuiApplication::clipboard()->clear();
        menuEntry(box, QStringLiteral("Panodaki Resmi Al"))->trigger();
        QCOMPARE(m_boxes.last().text, yt::finance::PictureMenu::noClipboardPictureText());
        QCOMPARE(m_boxes.last().icon, yt::app::Icon::Warning);
        // Without a picture the row must not go into edit, or leaving it would look like an
        // unsaved change.
        QCOMPARE(w.family().state(), State::Browse);

        // The size of 20 x 10 is used for the whole round trip: clipboard, database and clipboard
        // again.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(image);
        menuEntry(box, QStringLiteral("Panodaki Resmi Al"))->trigger();
        QVERIFY(w.commands().trigger("Kaydet"));
        QImage stored;
        QVERIFY(
            stored.loadFromData(m_f->scalar("SELECT RESIM FROM AILE WHERE SIRA = 3").toByteArray(), "BMP"));
        QCOMPARE(stored.size(), QSize(20, 10));

        // Emptied again, so that the picture found afterwards can only come from the menu entry
        // and not from the setImage() above.
        QGuiApplication::clipboard()->clear();
        menuEntry(box, QStringLiteral("Resmi Panoya Gönder"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(20, 10));

        for (const char* caption : {"Tarayıcı Seç", "Tarayıcıdan Resim Al"}) {
            // Cleared for each caption, so that the second entry has to show its own message and
            // cannot pass on the first one's.
            m_boxes.clear();
            menuEntry(box, QString::fromUtf8(caption))->trigger();
            QCOMPARE(m_boxes.last().text,
                     yt::app::Messages::boxText(yt::finance::PictureMenu::noScannerText()));
            QCOMPARE(m_boxes.last().icon, yt::app::Icon::Information);
        }

        // Deleting works like taking a picture: it changes the row in the window, and Kaydet then
        // writes the null.
        menuEntry(box, QStringLiteral("Resmi Sil"))->trigger();
        QVERIFY(w.commands().trigger("Kaydet"));
        QVERIFY(m_f->scalar("SELECT RESIM FROM AILE WHERE SIRA = 3").isNull());
    }

    // "Aile Bilgi Formu" prints the shown member's family rows; "Aile Detay Formu" the member's card and a
    // numbered line per family member.
    void forms()
    {
        OperatorRow koop(*m_f->tr);
        Tfrmaile w(*m_f->tr, 1);
        w.show();
        const yt::report::PreparedReport information = w.prepareInformationForm();
        QCOMPARE(printedBy(information, "baslik1"), QStringList{"AİLE BİLGİ FORMU"});
        QCOMPARE(printedBy(information, "unvan"), QStringList{"ÇINAR SİTESİ"});
        // The ZEYNEP of member 2 would appear here if the form read the whole table, as the names
        // come from the member's rows alone.
        QCOMPARE(printedBy(information, "dAdi"), (QStringList{"MEHMET", "ZEYNEP"}));
        QCOMPARE(printedBy(information, "dYakinlik"), (QStringList{"Eşi", "Kızı"}));
        QCOMPARE(printedBy(information, "dDogumTarihi"), (QStringList{"02.04.1980", "15.09.2010"}));

        const yt::report::PreparedReport detail = w.prepareDetailForm();
        QCOMPARE(printedBy(detail, "baslik1"), QStringList{"AİLE DETAY FORMU"});
        QCOMPARE(printedBy(detail, "vUyeNo"), QStringList{"1"});
        // The v fields come from the card and are printed once; the d fields repeat for each
        // family member.
        QCOMPARE(printedBy(detail, "vAdi"), QStringList{"AYŞE"});
        QCOMPARE(printedBy(detail, "vProgram"), QStringList{"FİTNESS"});
        QCOMPARE(printedBy(detail, "vEvAdres"), QStringList{"Gül Sok. 3"});
        QCOMPARE(printedBy(detail, "dSira"), (QStringList{"1", "2"}));
        QCOMPARE(printedBy(detail, "dAdi"), (QStringList{"MEHMET", "ZEYNEP"}));

        // A member without family members still gets the detail form with his card.
        Tfrmaile none(*m_f->tr, 3);
        none.show();
        // Member 3's window holds nothing but the new row it started by itself, and that row must
        // not count as a family member: the form has no pages.
        QVERIFY(none.prepareInformationForm().pageCount() == 0);
        const yt::report::PreparedReport lone = none.prepareDetailForm();
        QCOMPARE(printedBy(lone, "vAdi"), QStringList{"CAN"});
        QVERIFY(printedBy(lone, "dAdi").isEmpty());
        // Opening the window and preparing both forms must not store the started row.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM AILE WHERE ORTAKNO = '3'").toInt(), 0);
    }

    // No window opens for no card holder.
    void noWindowWithoutAMember_data()
    {
        // The key arrives as text, so it can be empty, no number or a number without a card. All
        // three end in one message and no window.
        QTest::addColumn<QString>("belgeKartSira");
        QTest::newRow("unset") << "";
        QTest::newRow("not a number") << "x1";
        QTest::newRow("unknown") << "42";
    }
    void noWindowWithoutAMember()
    {
        QFETCH(QString, belgeKartSira);
        QCOMPARE(Tfrmaile::create(*m_f->tr, belgeKartSira), nullptr);
        QCOMPARE(m_boxes.shown().size(), 1);
        // create() hands over a plain pointer that the caller has to delete, hence the unique_ptr.
        // The valid key 2 shows that the refusals above are not the answer to everything.
        std::unique_ptr<Tfrmaile> w(Tfrmaile::create(*m_f->tr, QStringLiteral("2")));
        QVERIFY(w);
        QCOMPARE(w->member(), 2);
    }

    // The family search: each filled filter narrows the rows by equality; none filled lists all family
    // members that belong to a card holder.
    void search_data()
    {
        using F = yt::finance::FamilySearchFields;
        QTest::addColumn<F>("fields");
        QTest::addColumn<QStringList>("found");
        // Row 5, whose ORTAKNO matches no card, is missing from the list although no filter is
        // set. The number before each name is the card holder's CARIKODU.
        QTest::newRow("nothing filled")
            << F{} << QStringList{"501 MEHMET", "501 ZEYNEP", "502 FATMA", "502 ZEYNEP"};
        QTest::newRow("relation") << F{.relation = "Anneannesi"} << QStringList{"502 FATMA"};
        // The number searched for is the CARIKODU 501, not the card's key 1.
        QTest::newRow("member number") << F{.memberNo = 501} << QStringList{"501 MEHMET", "501 ZEYNEP"};
        // Two filters have to hold together: the name alone would also find the ZEYNEP of card
        // holder 501.
        QTest::newRow("name and surname")
            << F{.name = "ZEYNEP", .surname = "DEMİR"} << QStringList{"502 ZEYNEP"};
        QTest::newRow("birth date") << F{.birthDate = QDate(2010, 9, 15)} << QStringList{"501 ZEYNEP"};
        QTest::newRow("marital state") << F{.marital = "EVLİ"} << QStringList{"501 MEHMET", "502 FATMA"};
        // Pasted into the statement, this text would make the condition true for every row.
        // Finding none shows that it is compared as a plain value.
        QTest::newRow("text that looks like SQL") << F{.name = "' OR 1=1 --"} << QStringList{};
    }
    void search()
    {
        QFETCH(yt::finance::FamilySearchFields, fields);
        QFETCH(QStringList, found);
        Tfrmailedurum w(*m_f->tr);
        w.show();
        // The select is opened on the window's own dataset, past the filter boxes, so the data
        // rows test the query alone. The boxes have their turn in searchWindow().
        yt::finance::openSelect(
            w.rows(), yt::finance::familySearch(fields, yt::finance::FamilySearchOrder::MemberAndName));
        QCOMPARE(foundRows(w.rows()), found);
    }

    // The window: the filters as typed, "Filtrele", "Hepsi" and "Rapor".
    void searchWindow()
    {
        OperatorRow koop(*m_f->tr);
        Tfrmailedurum w(*m_f->tr);
        w.show();
        // Before any filter is used the window already lists the four family members who have a
        // card holder.
        QCOMPARE(foundRows(w.rows()).size(), 4);
        choose(w.findChild<yt::ui::DefinitionCombo*>("cmbYakinlik"), QStringLiteral("Kızı"));
        QVERIFY(w.commands().trigger("Filtrele"));
        QCOMPARE(foundRows(w.rows()), (QStringList{"501 ZEYNEP", "502 ZEYNEP"}));
        // The report follows the rows on the screen, so after the filter it holds two lines and
        // not four.
        const yt::report::PreparedReport report = w.prepareReport();
        QCOMPARE(printedBy(report, "baslik1"), QStringList{"ÜYE BİLGİLERİ LİSTESİ"});
        // This is the name on the card and not the family member's, which would be ZEYNEP twice.
        QCOMPARE(printedBy(report, "dUyeAdSoyad"), (QStringList{"AYŞE KAYA", "ALİ DEMİR"}));
        QCOMPARE(printedBy(report, "dProgram"), (QStringList{"FİTNESS", "YÜZME"}));
        QCOMPARE(printedBy(report, "dDogumTarihi"), (QStringList{"15.09.2010", "05.05.2012"}));
        QVERIFY(w.commands().trigger("Hepsi"));
        QCOMPARE(foundRows(w.rows()).size(), 4);
        // The member number is valid, so the message below can only be about the date next to it.
        typeInto(w.findChild<yt::ui::NumberEdit*>("edtUyeNo"), QStringLiteral("502"));
        typeInto(w.findChild<yt::ui::NullableDateEdit*>("edtDogumTarihi")->lineEdit(),
                 QStringLiteral("99.99.2000"));
        m_boxes.clear();
        QVERIFY(w.commands().trigger("Filtrele"));
        QVERIFY2(m_boxes.last().text.contains(QStringLiteral("Doğum Tarihi")),
                 qPrintable(m_boxes.last().text));
    }

private:
    void addFamily(int sira, const char* ortakNo, const char* adi, const char* soyadi, const char* yakinlik,
                   const char* medeniHal, const char* dogum)
    {
        // The six texts go in with one call of arg(), which fills their places in a single pass,
        // so a percent sign inside a value is not taken for a place. fromUtf8 keeps the Turkish
        // letters.
        m_f->exec(QStringLiteral("INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM, MEDHAL, DOGTAR) "
                                 "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                      .arg(sira)
                      .arg(QString::fromUtf8(ortakNo), QString::fromUtf8(adi), QString::fromUtf8(soyadi),
                           QString::fromUtf8(yakinlik), QString::fromUtf8(medeniHal),
                           QString::fromUtf8(dogum)));
    }
    // Reads through the current row and leaves it behind the last one, so a caller that needs a
    // certain row has to locate it again. An empty result gives an empty list.
    static QStringList foundRows(yt::db::Dataset& rows)
    {
        QStringList found;
        for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
            found << rows.value("CARIKODU").toString() + QLatin1Char(' ') + rows.value("ADI").toString();
        return found;
    }
    // A failed QVERIFY leaves this function only, not the test that called it; the test is still
    // marked as failed. The file is closed on return, so the window can read it.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<CardholderFixture> m_f;
    // Declared before m_scope, which is built on it. Members are destroyed in reverse order, so
    // the scope is gone before the backend it uses.
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
};

// The windows are widgets, so the test needs the application object that this macro makes. The
// .moc file is included below because the class with Q_OBJECT stands in a .cpp file.
QTEST_MAIN(TestAile)
#include "tst_aile.moc"
