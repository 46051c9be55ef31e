#include "cardholderfixture.h"
#include "playedterminals.h"

#include "cardholders/importparsing.h"
#include "cardholders/personnelimport.h"
#include "cardholders/untaktar.h"
#include "cardholders/untaktarim.h"
#include "platform/app/ending.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/sys/clock.h"
#include "platform/terminal/sbxpc.h"
#include "platform/ui/commandregistry.h"

#include <QTest>

using namespace yt::cardholders;
using yt::terminal::SbTerminalState;

namespace
{
// Terminals of this test only: a SMACKBIO terminal at .2; .9 answers nothing.
const QString kSb = QStringLiteral("127.0.62.2");
const QString kNobody = QStringLiteral("127.0.62.9");
const QString kCode = QStringLiteral("4711");

yt::terminal::TerminalOptions quickOptions()
{
    return PlayedTerminals::quickOptions();
}

// Ends with a line break, so {"S1", ""} becomes "S1\n\n", which reads back as two lines. An empty
// list still gives one blank line; a box without lines needs an empty string instead.
QString lines(const QStringList& values)
{
    return values.join(u'\n') + u'\n';
}

// Builds the thirteen boxes in the order the full import expects; in the tests below box 2 carries
// KARTNO, 3 the company, 4 the department, 7 the group, 10 and 11 the dates and 12 the card.
// value(i) gives an empty string past the end, so a short list leaves the remaining boxes empty.
FullImportColumns fullColumns(const QStringList& texts)
{
    const auto c = [&](int i) { return PastedColumn(QStringLiteral("Kutu %1").arg(i), texts.value(i)); };
    return {c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), c(12)};
}
} // namespace

// The bulk personnel import: reading the pasted boxes, the card holders and definitions it stores,
// the cards it registers and the access code of its windows.
class TestImport : public QObject
{
    Q_OBJECT

    yt::emulator::Emulator m_emulator;
    std::unique_ptr<CardholderFixture> m_db;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    yt::sys::FixedClock m_clock{QDateTime(QDate(2026, 6, 15), QTime(9, 0))};
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
    bool m_ended = false;

    // Runs f on the emulated terminal's state and returns its result by value, so callers keep a
    // copy and not a reference into the terminal.
    template <class F> auto sb(F&& f)
    {
        return m_emulator.park().with(kSb, 5005, [&](auto* t) { return f(t->sb); });
    }
    QList<SbTerminalState::Enrollment> cards()
    {
        return sb([](SbTerminalState& s) { return s.enrollments; });
    }
    int count(const QString& sql) { return m_db->scalar(sql).toInt(); }

private slots:
    // The emulator serves the whole run, so what one test registers on the terminal would reach
    // the next one if init() did not wipe it.
    void initTestCase()
    {
        yt::emulator::EmulatorConfig config;
        config.smackbio.append({kSb, 5005});
        QString error;
        QVERIFY2(m_emulator.start(config, &error), qPrintable(error));
    }

    void init()
    {
        m_db = std::make_unique<CardholderFixture>();
        // Address and port must equal those given to the emulator in initTestCase(), because card
        // registration finds its terminals through the BAGLANTI rows.
        m_db->exec(
            QStringLiteral("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT) "
                           "VALUES (1, 1, 'Kapı', 'SMACKBIO', '%1', '5005')")
                .arg(kSb));
        sb([](SbTerminalState& s) { s.wipe(); });
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(m_clock);
        m_ended = false;
        yt::app::Ending::reset();
        // The hook captures this, so cleanup() resets Ending again and no callback survives the
        // test that set it.
        yt::app::Ending::setHook([this] { m_ended = true; });
    }

    void cleanup()
    {
        m_scope.reset();
        m_clockScope.reset();
        m_db.reset();
        yt::app::Ending::reset();
    }

    void pastedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty box") << "" << QStringList();
        QTest::newRow("last line break opens no line") << "a\nb\n" << QStringList({"a", "b"});
        QTest::newRow("no last line break") << "a\nb" << QStringList({"a", "b"});
        QTest::newRow("CR LF from a spreadsheet") << "a\r\nb\r\n" << QStringList({"a", "b"});
        QTest::newRow("blank lines count") << "a\n\n\nb\n" << QStringList({"a", "", "", "b"});
        QTest::newRow("one blank line") << "\n" << QStringList({""});
        QTest::newRow("Turkish text and blanks kept") << " Şükrü Çağlar \nİĞÜ\n"
                                                      << QStringList({" Şükrü Çağlar ", "İĞÜ"});
    }
    void pastedLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const PastedColumn column(QStringLiteral("Adı"), text);
        QCOMPARE(column.lines(), lines);
        QCOMPARE(column.count(), lines.size());
    }

    // A box with fewer lines names itself and the line; a box left empty is no column at all.
    void shortAndEmptyBoxes()
    {
        const PastedColumn column(QStringLiteral("Soyadı"), QStringLiteral("a\n"));
        QCOMPARE(column.line(0), QStringLiteral("a"));
        try {
            column.line(1);
            QFAIL("no error");
        } catch (const ConversionError& e) {
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("Soyadı: kutuda 2. satır yok, kutu 1 satır."));
        }
        const PastedColumn empty(QStringLiteral("Bölüm"), QString());
        QCOMPARE(empty.line(0), QString());
        QCOMPARE(empty.line(4), QString());
        QCOMPARE(empty.date(0), QDate());
    }

    void numbersAndDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QVariant>("value"); // invalid: raises
        QTest::newRow("number") << "1234" << false << QVariant(1234LL);
        QTest::newRow("number with blanks") << " 77 " << false << QVariant(77LL);
        QTest::newRow("negative") << "-5" << false << QVariant(-5LL);
        // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit integer holds, so the
        // value must stay 64-bit all the way.
        QTest::newRow("large card") << "4294967296" << false << QVariant(4294967296LL);
        QTest::newRow("letters") << "12a" << false << QVariant();
        QTest::newRow("decimal") << "1,5" << false << QVariant();
        QTest::newRow("empty number") << "" << false << QVariant();
        QTest::newRow("date") << "01.02.2026" << true << QVariant(QDate(2026, 2, 1));
        // A QVariant holding a null QDate is itself valid, unlike the empty QVariant() that marks
        // an expected error.
        QTest::newRow("empty date is none") << "" << true << QVariant(QDate());
        QTest::newRow("impossible date") << "31.02.2026" << true << QVariant();
        QTest::newRow("other date form") << "2026-02-01" << true << QVariant();
    }
    void numbersAndDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, date);
        QFETCH(QVariant, value);
        // Both outcomes are guarded: a conversion that succeeds where an error was expected fails
        // on the first check, and an unexpected throw fails in the handler.
        try {
            const QVariant read = date ? QVariant(dateValue(text)) : QVariant(wholeNumber(text));
            QVERIFY2(value.isValid(), "no error");
            QCOMPARE(read, value);
        } catch (const ConversionError&) {
            QVERIFY2(!value.isValid(), "unexpected error");
        }
    }

    void shortImport()
    {
        // An existing holder with key 4 and number 900 shows where numbering continues: the three
        // lines get keys 5, 6 and 7, and KARTNO follows the key and not the 900.
        m_db->addCardHolder(4, 900);
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        PersonnelImport import(*m_db->tr, QStringLiteral("2"), registration);
        const ShortImportColumns columns{
            PastedColumn("Sicil", lines({"S1", "S2", "S3"})),
            PastedColumn("Departman", lines({"MUHASEBE", "MUHASEBE", "MUHASEBE"})),
            PastedColumn("Kart", lines({"5551", "", "5553"})),
            PastedColumn("Ad", lines({"Ayşe", "Çetin", "İsmail"})),
            PastedColumn("Soyad", lines({"Öztürk", "Ünal", "Işık"}))};
        QCOMPARE(import.importShort(columns, m_clock.today()), 3);

        QCOMPARE(count("SELECT COUNT(*) FROM KART WHERE SIRA > 4"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM KART WHERE SIRA > 4 AND KARTNO = SIRA AND UYENO IS NULL "
                       "AND KOOPID = '2' AND ISLEM = 'NORMAL'"),
                 3);
        // The validity period runs from 360 days before the date passed in to 720 days after it.
        // It is counted in days, with a leap day in the second stretch; whole calendar years would
        // have kept day and month.
        QCOMPARE(m_db->scalar("SELECT BASTAR FROM KART WHERE SIRA = 5").toDate(), QDate(2025, 6, 20));
        QCOMPARE(m_db->scalar("SELECT BITTAR FROM KART WHERE SIRA = 5").toDate(), QDate(2028, 6, 4));
        QCOMPARE(m_db->scalar("SELECT SOYADI FROM KART WHERE SIRA = 7").toString(), QStringLiteral("Işık"));
        QCOMPARE(m_db->scalar("SELECT OZELNOT5 FROM KART WHERE SIRA = 7").toString(), QStringLiteral("5553"));
        QCOMPARE(m_db->scalar("SELECT OZELNOT6 FROM KART WHERE SIRA = 6").toString(), QStringLiteral("S2"));
        // The department named three times is defined once.
        QCOMPARE(count("SELECT COUNT(*) FROM DEPARTMANTANIM WHERE ADI = 'MUHASEBE'"), 1);
        // Cards of lines 1 and 3 on the terminal, for the new card holders' numbers; none for line 2.
        const auto registered = cards();
        QCOMPARE(registered.size(), 2);
        QCOMPARE(registered[0].id.user, 5);
        QCOMPARE(registered[0].id.backupNumber, 11);
        QCOMPARE(registered[0].content.data, QByteArray("5551"));
        QCOMPARE(registered[1].id.user, 7);
        QCOMPARE(registration.failures(), 0);
    }

    void fullImport()
    {
        // ACME at key 3 serves two checks: the pasted " ACME " must match it after trimming, and
        // the new YENİ must get the next key, 4.
        m_db->exec("INSERT INTO SIRKETTANIM (SIRA, ADI) VALUES (3, 'ACME')");
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        PersonnelImport import(*m_db->tr, QStringLiteral("1"), registration);
        const FullImportColumns columns = fullColumns(
            {lines({"Ali", "Veli"}), lines({"Kaya", "Şen"}), lines({"10", "10"}), lines({" ACME ", "YENİ"}),
             lines({" ÜRETİM ", "ÜRETİM"}), lines({" Kalıp ", ""}), lines({"12345678901", ""}),
             lines({" PARMAKIZI ", ""}), lines({"05551112233", ""}), lines({" İşçi ", ""}),
             lines({"01.01.2026", ""}), lines({"31.12.2026", ""}), lines({"", "77"})});
        QCOMPARE(import.importFull(columns), 2);

        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 2);
        // Duplicate numbers are stored as pasted.
        QCOMPARE(count("SELECT COUNT(*) FROM KART WHERE KARTNO = 10"), 2);
        QCOMPARE(m_db->scalar("SELECT UYENO FROM KART WHERE SIRA = 1").toString(), QStringLiteral("1"));
        QCOMPARE(m_db->scalar("SELECT SIRKETI FROM KART WHERE SIRA = 1").toString(), QStringLiteral("ACME"));
        QCOMPARE(m_db->scalar("SELECT BOLUMU FROM KART WHERE SIRA = 1").toString(), QStringLiteral("Kalıp"));
        QCOMPARE(m_db->scalar("SELECT OZELNOT6 FROM KART WHERE SIRA = 1").toString(), QStringLiteral("İşçi"));
        QCOMPARE(m_db->scalar("SELECT BASTAR FROM KART WHERE SIRA = 1").toDate(), QDate(2026, 1, 1));
        // A blank date box is stored as null, not refused.
        QVERIFY(m_db->scalar("SELECT BITTAR FROM KART WHERE SIRA = 2").isNull());
        // A company already defined is not defined again; the trimmed department once.
        QCOMPARE(count("SELECT COUNT(*) FROM SIRKETTANIM"), 2);
        QCOMPARE(m_db->scalar("SELECT SIRA FROM SIRKETTANIM WHERE ADI = 'YENİ'").toInt(), 4);
        QCOMPARE(count("SELECT COUNT(*) FROM DEPARTMANTANIM WHERE ADI = 'ÜRETİM'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM GRUPTANIM WHERE GRUPAD = 'PARMAKIZI'"), 1);
        const auto registered = cards();
        QCOMPARE(registered.size(), 1);
        // The terminal user is the pasted KARTNO, 10, although the card belongs to the person with
        // key 2; in the short import the two numbers coincide.
        QCOMPARE(registered[0].id.user, 10);
        QCOMPARE(registered[0].content.data, QByteArray("77"));
    }

    void importStopsAtUnreadableLine_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("number not a number")
            << 2 << lines({"1", "x2", "3"}) << "Kutu 2: \"x2\" geçerli bir tam sayı değil.";
        QTest::newRow("number beyond its column")
            << 2 << lines({"1", "4294967296", "3"})
            << "Kutu 2: \"4294967296\" bu alana sığmaz: en çok 2147483647 yazılabilir.";
        QTest::newRow("date not a date")
            << 10 << lines({"", "32.01.2026", ""})
            << "Kutu 10: \"32.01.2026\" geçerli bir tarih değil.\rTarihi gg.aa.yyyy biçiminde yazınız.";
        QTest::newRow("card not a number")
            << 12 << lines({"", "12-34", ""}) << "Kutu 12: \"12-34\" geçerli bir tam sayı değil.";
        QTest::newRow("box shorter than the names")
            << 1 << lines({"A"}) << "Kutu 1: kutuda 2. satır yok, kutu 1 satır.";
    }
    void importStopsAtUnreadableLine()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QStringList texts(13, lines({"", "", ""}));
        texts[0] = lines({"A", "B", "C"});
        texts[1] = lines({"a", "b", "c"});
        texts[2] = lines({"1", "2", "3"});
        texts[box] = text;
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        PersonnelImport import(*m_db->tr, QString(), registration);
        try {
            import.importFull(fullColumns(texts));
            QFAIL("no error");
        } catch (const ConversionError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        // The person of the first line stays; nothing of the second line was stored.
        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 1);
        QVERIFY(cards().isEmpty());
    }

    // Optional boxes left empty are no columns: the persons are stored without those values.
    void emptyBoxesAreNoColumns()
    {
        QStringList texts(13);
        texts[0] = lines({"Ali", "Veli"});
        texts[2] = lines({"10", "11"});
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        PersonnelImport import(*m_db->tr, QStringLiteral("1"), registration);
        QCOMPARE(import.importFull(fullColumns(texts)), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM KART WHERE BOLUMU = '' AND SOYADI = '' AND BASTAR IS NULL"), 2);
        QVERIFY(cards().isEmpty());
    }

    void cardOnEveryTerminalRow()
    {
        m_db->exec(
            QStringLiteral("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT) "
                           "VALUES (2, 2, 'Yok', 'ZKSOFTWARE', '%1', '4370')")
                .arg(kNobody));
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        // One call covers both BAGLANTI rows: the emulated terminal takes the card, while the
        // silent one adds one failure and does not stop the other.
        registration.registerCard(8, 4242);
        QCOMPARE(cards().size(), 1);
        QCOMPARE(registration.failures(), 1);
    }

    void updates()
    {
        m_db->addCardHolder(1, 10);
        m_db->addCardHolder(2, 20);
        m_db->exec("UPDATE KART SET GRUBU = 'PARMAKIZI' WHERE SIRA = 1");
        m_db->exec("INSERT INTO HAKEDIS (SIRA, KARTID, MIKTAR) VALUES (1, 1, 5)");
        m_db->exec("INSERT INTO HAKEDIS (SIRA, KARTID, MIKTAR) VALUES (2, 2, 5)");
        m_db->exec("INSERT INTO DEPARTMANTANIM (SIRA, ADI) VALUES (1, 'ESKİ')");
        SBXPC control(quickOptions());
        CardRegistration registration(*m_db->tr, control);
        PersonnelImport import(*m_db->tr, QString(), registration);
        QStringList texts(13);
        texts[2] = lines({"10", "20"});
        // Persons are found by KARTNO from box 2, so 10 gets ESKİ and 20 gets YENİ; only YENİ is
        // new to DEPARTMANTANIM and makes the count 2.
        texts[4] = lines({"ESKİ", "YENİ"});
        import.updateDepartments(fullColumns(texts));
        QCOMPARE(m_db->scalar("SELECT DEPARTMANI FROM KART WHERE SIRA = 2").toString(),
                 QStringLiteral("YENİ"));
        QCOMPARE(count("SELECT COUNT(*) FROM DEPARTMANTANIM"), 2);
        import.updateQuantities();
        // count() returns the MIKTAR value here: holder 1, put in group PARMAKIZI above, drops
        // from 5 to 1, and holder 2 keeps 5.
        QCOMPARE(count("SELECT MIKTAR FROM HAKEDIS WHERE KARTID = 1"), 1);
        QCOMPARE(count("SELECT MIKTAR FROM HAKEDIS WHERE KARTID = 2"), 5);
        // With 20 alone in box 2, the group update sets holder 2 to KART and leaves holder 1, who
        // is no longer listed, unchanged.
        texts[2] = lines({"20"});
        import.updateGroups(fullColumns(texts));
        QCOMPARE(m_db->scalar("SELECT GRUBU FROM KART WHERE SIRA = 2").toString(), QStringLiteral("KART"));
        QCOMPARE(m_db->scalar("SELECT GRUBU FROM KART WHERE SIRA = 1").toString(),
                 QStringLiteral("PARMAKIZI"));
    }

    void windowGuard_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("right");
        QTest::newRow("Aktarım Modülü, wrong code") << false << false;
        QTest::newRow("Aktarım Modülü, right code") << false << true;
        QTest::newRow("Data Alma Modülü, wrong code") << true << false;
        QTest::newRow("Data Alma Modülü, right code") << true << true;
    }
    void windowGuard()
    {
        QFETCH(bool, full);
        QFETCH(bool, right);
        // The answer must be queued before the window is built, because the constructor already
        // asks for the code.
        m_boxes.type(right ? kCode : QStringLiteral("1"));
        const yt::app::AccessGuard guard([](const QString& typed) { return typed == kCode; });
        std::unique_ptr<yt::app::ModalWindow> w;
        bool admitted = false;
        if (full) {
            auto* a = new Tfrmaktar(*m_db->tr, QString(), nullptr, guard);
            admitted = a->isAdmitted();
            w.reset(a);
        } else {
            auto* a = new Tfrmaktarim(*m_db->tr, QString(), nullptr, guard);
            admitted = a->isAdmitted();
            w.reset(a);
        }
        QCOMPARE(admitted, right);
        QCOMPARE(m_ended, !right);
        const auto shown = m_boxes.shown();
        QCOMPARE(shown[0].title, QStringLiteral("Programa Giriş"));
        QCOMPARE(shown[0].text, QStringLiteral("Data Alma Modülüne girmek için şifreyi Giriniz:"));
        // The code prompt itself counts as a shown box: a right code adds the welcome, a wrong one
        // leaves the prompt alone.
        QCOMPARE(shown.size(), right ? 2 : 1);
        if (right) {
            QCOMPARE(shown[1].title, QStringLiteral("Tebrikler"));
            QCOMPARE(shown[1].text, QStringLiteral("Data Alma Modülüne Girişiniz Onaylandı.Tebrikler ..!"));
        }
    }

    void shortWindowImportsAndCloses()
    {
        m_boxes.type(kCode);
        Tfrmaktarim w(*m_db->tr, QStringLiteral("1"), nullptr,
                      yt::app::AccessGuard([](const QString& typed) { return typed == kCode; }));
        w.SBXPC1.setOptions(quickOptions());
        w.show();
        // Same order as ShortImportColumns: Sicil, Departman, Kart, Ad, Soyad.
        w.setColumnTexts(lines({"S1"}), lines({"BT"}), lines({"31"}), lines({"Ali"}), lines({"Kaya"}));
        // Drops the code prompt and the welcome, so that the text list below holds only what the
        // import shows.
        m_boxes.clear();
        QVERIFY(w.commands().trigger(QStringLiteral("VeriAktarimiBaslat")));
        QCOMPARE(m_boxes.texts(), QStringList({"Veri Aktarım Tamamlandı"}));
        QVERIFY(!w.isVisible());
        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 1);
    }

    void fullWindowShowsErrorAndStaysOpen()
    {
        m_boxes.type(kCode);
        Tfrmaktar w(*m_db->tr, QString(), nullptr,
                    yt::app::AccessGuard([](const QString& typed) { return typed == kCode; }));
        w.SBXPC1.setOptions(quickOptions());
        w.show();
        QStringList texts(13, lines({"", ""}));
        texts[0] = lines({"Ali", "Veli"});
        texts[1] = lines({"Kaya", "Şen"});
        texts[2] = lines({"1", "iki"});
        w.setColumnTexts(texts);
        m_boxes.clear();
        QVERIFY(w.commands().trigger(QStringLiteral("VeriAktarimiBaslat")));
        QCOMPARE(m_boxes.texts(), QStringList({"Parmak İzi / Kart No: \"iki\" geçerli bir tam sayı değil."}));
        QVERIFY(w.isVisible());
        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 1);
        // The update commands stand in the bar manager, on no bar.
        for (const char* id : {"Guncelle200", "MiktarGuncelle", "GrupGuncelle"})
            QVERIFY(w.commands().contains(QLatin1String(id)));
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
