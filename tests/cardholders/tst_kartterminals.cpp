#include "cardholderfixture.h"
#include "playedterminals.h"

#include "cardholders/cardtoterminals.h"
#include "cardholders/untkart.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/terminal/terminalrecords.h"

#include <QLineEdit>
#include <QTest>

using yt::app::Button;
using yt::cardholders::KartNoTemizle;

namespace
{
// Terminals of this test only; nothing answers on kNobody.
const QString kZk = QStringLiteral("127.0.51.2");
const QString kSb = QStringLiteral("127.0.51.3");
const QString kNobody = QStringLiteral("127.0.51.9");

// Filled by position in the data tables: brand, then address, then display name.
struct Terminal {
    QString brand, address, name;
};
using Terminals = QList<Terminal>;

// Gives "card/password" of user 5, or an empty text if the terminal has no such user. Because of
// the slash the text is never empty while the user exists, so empty means the whole user is gone.
// The 5 is the card holder's KARTNO, not the SIRA of 1.
QString zkCard(PlayedTerminals& t)
{
    return t.zk([](yt::terminal::ZkTerminalState& s) {
        const yt::terminal::ZkUser* u = s.findUser(QStringLiteral("5"));
        return u ? QStringLiteral("%1/%2").arg(u->card).arg(QString::fromLatin1(u->password)) : QString();
    });
}

// Gives the content of user 5's enrollment with backup number 11, or an empty text if there is
// none. Other enrollments of the same user are passed over.
QString sbCard(PlayedTerminals& t)
{
    return t.sb([](yt::terminal::SbTerminalState& s) {
        for (const auto& e : s.enrollments)
            if (e.id.user == 5 && e.id.backupNumber == 11)
                return QString::fromLatin1(e.content.data);
        return QString();
    });
}
} // namespace

// "Tanımla" and "İptal" of the record window against played terminals: what each terminal holds after
// the call, and what the operator is told.
class TestKartTerminals : public QObject
{
    Q_OBJECT

    PlayedTerminals m_terminals{kZk, kSb};
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;

    // Writes the terminals in list order with SIRA counting from 1, so the first list entry
    // becomes the first row. The brand goes into the PASSWORD column. The one card holder the
    // window opens on is added here too, so this is called once per fixture.
    void addTerminals(CardholderFixture& f, const Terminals& rows)
    {
        int n = 0;
        for (const Terminal& t : rows) {
            ++n;
            const int port = t.brand == QLatin1String("SMACKBIO") ? 5005 : 4370;
            f.exec(
                QStringLiteral("INSERT INTO BAGLANTI (SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT) "
                               "VALUES (%1, 1, '%2', '%3', '%4', '%5')")
                    .arg(n)
                    .arg(t.name, t.brand, t.address)
                    .arg(port));
        }
        f.exec("INSERT INTO KART (SIRA, UYENO, KARTNO, ADI, SOYADI) VALUES (1, '1', 5, 'AYŞE', 'KAYA')");
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_terminals.start(&error), qPrintable(error));
        yt::terminal::TerminalOptions::setDefaults(PlayedTerminals::quickOptions());
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
    }
    // The terminals outlive the single test, so a card written by one data row would still be
    // found by the next.
    void init()
    {
        m_boxes.clear();
        m_terminals.zk([](yt::terminal::ZkTerminalState& s) { s.clearAll(); });
        m_terminals.sb([](yt::terminal::SbTerminalState& s) { s.wipe(); });
    }

    void cleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks around") << "  1234 "
                                       << "1234";
        QTest::newRow("blank inside stays") << "12 34"
                                            << "12 34";
        QTest::newRow("non-breaking space: it and every blank go") << QString("12\u00A034 56") << "123456";
        QTest::newRow("only the first non-breaking space goes")
            << QString("1\u00A02\u00A03") << QString("12\u00A03");
        QTest::newRow("non-breaking space at the end: every blank goes")
            << QString("12 34\u00A0") << "1234";
        QTest::newRow("non-breaking space at the start, blanks around")
            << QString(" \u00A012 34 ") << "1234";
    }
    void cleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(KartNoTemizle(typed), sent);
    }

    void write_data()
    {
        QTest::addColumn<Terminals>("terminals");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("onZk"); // card/password of user 5
        QTest::addColumn<QString>("onSb"); // card of user 5
        QTest::addColumn<QString>("told");
        const Terminal zk{"ZKSOFTWARE", kZk, "ZK1"}, sb{"SMACKBIO", kSb, "SB1"};
        // A ZK terminal receives the number twice, as card and as password, hence "1234/1234".
        QTest::newRow("ZK terminal") << Terminals{zk} << "1234"
                                     << "1234/1234"
                                     << ""
                                     << "Cihaza Kart Numarası Tanımlandı";
        QTest::newRow("SMACKBIO terminal") << Terminals{sb} << "1234"
                                           << ""
                                           << "1234"
                                           << "Cihaza Kart Numarası Tanımlandı";
        QTest::newRow("non-breaking space removed")
            << Terminals{zk} << QString("12\u00A034 56") << "123456/123456"
            << ""
            << "Cihaza Kart Numarası Tanımlandı";
        // The second terminal is running and reachable; it fails only because the first row's
        // brand is applied to it. The next case shows the same with the order turned round.
        QTest::newRow("first row ZK: the SMACKBIO row is driven as ZK and fails")
            << Terminals{zk, sb} << "1234"
            << "1234/1234"
            << ""
            << "Kart numarası şu cihazlara tanımlanamadı: SB1";
        QTest::newRow("first row SMACKBIO: the ZK row fails")
            << Terminals{sb, zk} << "1234"
            << ""
            << "1234"
            << "Kart numarası şu cihazlara tanımlanamadı: ZK1";
        QTest::newRow("unreachable terminal named, the others written")
            << Terminals{zk, {"ZKSOFTWARE", kNobody, "KAPI"}} << "1234"
            << "1234/1234"
            << ""
            << "Kart numarası şu cihazlara tanımlanamadı: KAPI";
        // The inner blank survives the cleaning, and the text is then refused as a whole number
        // before the terminal gets anything.
        QTest::newRow("blank inside a SMACKBIO card: nothing sent") << Terminals{sb} << "12 34"
                                                                    << ""
                                                                    << ""
                                                                    << "'12 34' geçerli bir tam sayı değil";
        // A single blank is trimmed to nothing and counts as no number.
        QTest::newRow("no card number") << Terminals{zk} << " "
                                        << ""
                                        << ""
                                        << "Parmak/Kart No boş geçilemez";
    }
    // One message is expected for the whole run, however many terminals there are. Both played
    // terminals are read each time, so a card that reached the wrong one shows up as well.
    void write()
    {
        QFETCH(Terminals, terminals);
        QFETCH(QString, card);
        QFETCH(QString, onZk);
        QFETCH(QString, onSb);
        QFETCH(QString, told);
        CardholderFixture f;
        addTerminals(f, terminals);
        Tfrmkart w(*f.tr, {});
        w.cardNumberBox()->setText(card);
        w.Tanimla();
        QCOMPARE(m_boxes.texts(), QStringList{told});
        QCOMPARE(zkCard(m_terminals), onZk);
        QCOMPARE(sbCard(m_terminals), onSb);
    }

    // The removed column drives three checks in remove(): the number of messages, the closing
    // message and whether the terminal ends up empty.
    void remove_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<Button>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("ZK, confirmed") << "ZKSOFTWARE" << Button::Yes << true;
        QTest::newRow("SMACKBIO, confirmed") << "SMACKBIO" << Button::Yes << true;
        QTest::newRow("ZK, declined") << "ZKSOFTWARE" << Button::No << false;
    }
    void remove()
    {
        QFETCH(QString, brand);
        QFETCH(Button, answer);
        QFETCH(bool, removed);
        const bool zk = brand == QLatin1String("ZKSOFTWARE");
        CardholderFixture f;
        addTerminals(f, {{brand, zk ? kZk : kSb, "T1"}});
        Tfrmkart w(*f.tr, {});
        w.cardNumberBox()->setText("1234");
        w.Tanimla();
        // Makes sure the card really arrived; otherwise the final check for an empty terminal
        // would pass without anything having been removed.
        QVERIFY(!(zk ? zkCard(m_terminals) : sbCard(m_terminals)).isEmpty());
        // Drops the message of the write, so that the first box recorded from here on is the
        // question.
        m_boxes.clear();
        m_boxes.answer(answer);
        w.Iptal();
        QCOMPARE(m_boxes.shown().first().title, yt::cardholders::CardToTerminals::removeTitle());
        // A confirmed removal shows the question and the result, a declined one just the question.
        QCOMPARE(m_boxes.texts().size(), removed ? 2 : 1);
        if (removed)
            QCOMPARE(m_boxes.texts().last(), QStringLiteral("Cihazın Kart Numarası Silindi"));
        // After No the card must still be on the terminal, after Yes it must be gone.
        QCOMPARE((zk ? zkCard(m_terminals) : sbCard(m_terminals)).isEmpty(), removed);
    }
};

QTEST_MAIN(TestKartTerminals)
#include "tst_kartterminals.moc"
