// Leaving and re-admission on a small fixture: the member is picked from the list (never typed), the
// leaving is confirmed by name, the status and the leaving date are set for that member only, and nothing
// is committed.
#include "cardholders/cardholderfixture.h"

#include "finance/membershipstatus.h"
#include "finance/untayrilortak.h"
#include "finance/untortakgerial.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using yt::app::Button;

class TestUyeDurum : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        // Member numbers and keys differ on purpose: "Üye No" shows CARIKODU, the key is SIRA.
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, UNVANI, ADI, SOYADI, ISLEM) "
                  "VALUES (7, 12, 'MÜHENDİS', 'AYŞE', 'KAYA', 'NORMAL')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, ISLEM) VALUES (12, 30, 'ALİ', 'DEMİR', "
                  "'NORMAL')");
        m_f->exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, ISLEM, IPTALTARIHI) "
                  "VALUES (30, 44, 'CAN', 'ŞEN', 'AYRILDI', '2023-12-31')");
        m_f->tr->commitRetaining();
    }
    void cleanup()
    {
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // The leaving window: today's date, the member picked from the list, the name confirmed; "No" stores
    // nothing, "Yes" marks that member only and closes the window, without a commit.
    void leaving()
    {
        Tfrmayrilortak w(*m_f->tr);
        w.show();
        QCOMPARE(w.cikisTarihi()->date(), QDate(2024, 6, 10));
        QVERIFY(w.memberPicker()->lineEdit()->isReadOnly());
        w.memberPicker()->chooseRow(rowOf(w, 12)); // member number 12, key 7
        QCOMPARE(w.member(), 7.0);
        QCOMPARE(w.findChild<QLineEdit*>("edtUnvani")->text(), QStringLiteral("MÜHENDİS"));
        QCOMPARE(w.findChild<QLineEdit*>("edtAdSoyad")->text(), QStringLiteral("AYŞE KAYA"));
        QCOMPARE(w.memberPicker()->value(), QStringLiteral("12"));
        w.cikisTarihi()->setDate(QDate(2024, 5, 31));

        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("Tamam"));
        QVERIFY2(m_boxes.last().text.startsWith(QStringLiteral("AYŞE KAYA (Üye No 12) 31.05.2024")),
                 qPrintable(m_boxes.last().text));
        QCOMPARE(statuses(), QStringLiteral("7:NORMAL: 12:NORMAL: 30:AYRILDI:2023-12-31"));
        QVERIFY(w.isVisible());

        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Tamam"));
        QCOMPARE(statuses(), QStringLiteral("7:AYRILDI:2024-05-31 12:NORMAL: 30:AYRILDI:2023-12-31"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(m_f->committedScalar("SELECT ISLEM FROM KART WHERE SIRA = 7").toString(),
                 QStringLiteral("NORMAL"));
    }

    // What the leaving window refuses: an empty or a wrong date, no member picked. Nothing is stored and
    // the window stays open.
    void leavingRefused_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty date") << "" << true
                                    << yt::app::Messages::boxText(
                                           yt::finance::MembershipStatus::noDateText());
        QTest::newRow("wrong date") << "30.02.2024" << true << "Çıkış Tarihi";
        QTest::newRow("no member") << "01.06.2024" << false << "Lütfen listeden bir üye seçiniz.";
    }
    void leavingRefused()
    {
        QFETCH(QString, date);
        QFETCH(bool, pick);
        QFETCH(QString, message);
        Tfrmayrilortak w(*m_f->tr);
        w.show();
        if (pick)
            w.memberPicker()->chooseRow(rowOf(w, 30));
        QLineEdit* box = w.cikisTarihi()->lineEdit();
        box->setText(date);
        emit box->textEdited(date);
        QVERIFY(w.commands().trigger("Tamam"));
        QVERIFY2(m_boxes.last().text.contains(message), qPrintable(m_boxes.last().text));
        QCOMPARE(statuses(), QStringLiteral("7:NORMAL: 12:NORMAL: 30:AYRILDI:2023-12-31"));
        QVERIFY(w.isVisible());
    }

    // Re-admission: without a picked member "Tamam" does nothing; a picked member is "NORMAL" again and
    // keeps the leaving date.
    void readmission()
    {
        Tfrmortakgerial w(*m_f->tr);
        w.show();
        QVERIFY(!w.findChild<yt::ui::NullableDateEdit*>("edtCikisTarihi")->isVisible());
        QVERIFY(w.commands().trigger("Tamam"));
        QVERIFY(w.isVisible());
        QVERIFY(m_boxes.shown().isEmpty());
        w.memberPicker()->chooseRow(rowOf(w, 44));
        QCOMPARE(w.member(), 30.0);
        QCOMPARE(w.focusWidget(), w.findChild<QLineEdit*>("edtAdSoyad"));
        QVERIFY(w.commands().trigger("Tamam"));
        QCOMPARE(statuses(), QStringLiteral("7:NORMAL: 12:NORMAL: 30:NORMAL:2023-12-31"));
        QVERIFY(!w.isVisible());
        QCOMPARE(m_f->committedScalar("SELECT ISLEM FROM KART WHERE SIRA = 30").toString(),
                 QStringLiteral("AYRILDI"));
    }

private:
    // The row of the member list that shows the member number.
    static int rowOf(MemberStatusWindow& w, int memberNo)
    {
        yt::db::Dataset& members = w.members();
        for (int row = 0; members.moveTo(row); ++row)
            if (members.value("CARIKODU").toInt() == memberNo)
                return row;
        return -1;
    }
    QString statuses()
    {
        return m_f
            ->scalar("SELECT LIST(S, ' ') FROM (SELECT CAST(SIRA AS INTEGER) || ':' || ISLEM || ':' || "
                     "COALESCE(CAST(IPTALTARIHI AS VARCHAR(10)), '') AS S FROM KART ORDER BY SIRA)")
            .toString();
    }

    std::unique_ptr<CardholderFixture> m_f;
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestUyeDurum)
#include "tst_uyedurum.moc"
