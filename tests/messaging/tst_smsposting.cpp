#include "messaging/smsposting.h"
#include "support/loopbackprovider.h"

#include <QElapsedTimer>
#include <QTest>

using namespace yt::messaging;
using yt::testsupport::LoopbackProvider;

// Which posts a send makes, in which order, to which provider, and what the window is told afterwards;
// the two providers are servers on loopback with certificates of the test's own CA.
class TestSmsPosting : public QObject
{
    Q_OBJECT

    std::unique_ptr<LoopbackProvider> m_first;
    std::unique_ptr<LoopbackProvider> m_second;

    SmsConnection connection() const
    {
        SmsConnection c{m_first->url(), m_second->url() + "/", {}};
        c.options.caBundle = LoopbackProvider::caBundle();
        c.options.connectTimeoutMs = 2000;
        c.options.totalTimeoutMs = 1500;
        return c;
    }

    // "<provider>|<path>|<number>|<text>" of every request both providers received, first provider first.
    QStringList received() const
    {
        QStringList out;
        const auto element = [](const QByteArray& body, const QByteArray& name) {
            const qsizetype start = body.indexOf("<" + name + ">");
            const qsizetype end = body.indexOf("</" + name + ">");
            return start < 0 || end < 0
                       ? QString("?")
                       : QString::fromUtf8(body.mid(start + name.size() + 2, end - start - name.size() - 2));
        };
        for (const auto& [name, provider] : {std::pair{"1", m_first.get()}, std::pair{"2", m_second.get()}})
            for (const LoopbackProvider::Request& r : provider->requests()) {
                const bool first = r.body.contains("<Action>1</Action>");
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(name, QString::fromLatin1(r.path),
                                element(r.body, first ? "Number" : "Numbers"), element(r.body, "Mesgbody"));
            }
        return out;
    }

private slots:
    void init()
    {
        m_first = std::make_unique<LoopbackProvider>();
        m_second = std::make_unique<LoopbackProvider>();
    }
    void cleanup()
    {
        m_first.reset();
        m_second.reset();
    }

    void singleSms_data();
    void singleSms();
    void bulkSms_data();
    void bulkSms();
    void failedPostsAreTold();
    void silentProviderEndsTheSend();
    void outcomeTexts_data();
    void outcomeTexts();
};

void TestSmsPosting::singleSms_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<QString>("orgin");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("posts");

    const QStringList three{"5321", "5322", "5323"};
    const QString p1 = kFirstProviderPath;
    const QString p2 = kSecondProviderPath;
    QTest::newRow("CMFCELL: one post per number, text trimmed")
        << true << "CMFCELL" << three
        << QStringList{"1|" + p1 + "|5321|a&lt;b", "1|" + p1 + "|5322|a&lt;b", "1|" + p1 + "|5323|a&lt;b"};
    QTest::newRow("Mobil Dev: the first number only, text as typed")
        << true << "Mobil Dev" << three << QStringList{"2|" + p2 + "|5321|  a&lt;b "};
    QTest::newRow("the list's Cmfcell is not CMFCELL")
        << true << "Cmfcell" << three << QStringList{"2|" + p2 + "|5321|  a&lt;b "};
    QTest::newRow("no kind") << true << "" << QStringList{"5329"}
                             << QStringList{"2|" + p2 + "|5329|  a&lt;b "};
    QTest::newRow("no account: nothing is posted") << false << "" << three << QStringList();
    QTest::newRow("no number: nothing is posted") << true << "CMFCELL" << QStringList() << QStringList();
}

void TestSmsPosting::singleSms()
{
    QFETCH(bool, account);
    QFETCH(QString, orgin);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, posts);
    const std::optional<SmsAccount> first =
        account ? std::optional<SmsAccount>(SmsAccount{"ali", "s3", "B01", orgin}) : std::nullopt;
    const SmsPlan plan = singleSmsPlan(first, numbers, "  a<b ", connection());
    const SmsOutcome outcome = SmsSender(connection()).send(plan);
    QVERIFY2(outcome.succeeded(), qPrintable(outcome.firstError));
    QCOMPARE(outcome.sent, int(posts.size()));
    QCOMPARE(received(), posts);
}

void TestSmsPosting::bulkSms_data()
{
    QTest::addColumn<QString>("orgin");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("posts");
    const QString p1 = kFirstProviderPath;
    QTest::newRow("the kind is not consulted")
        << "Mobil Dev" << QStringList{" 5321 ", "5322", "5323 "}
        << QStringList{"1|" + p1 + "|5321|Toplantı yarın", "1|" + p1 + "|5322|Toplantı yarın",
                       "1|" + p1 + "|5323|Toplantı yarın"};
    QTest::newRow("CMFCELL") << "CMFCELL" << QStringList{"5321"}
                             << QStringList{"1|" + p1 + "|5321|Toplantı yarın"};
}

void TestSmsPosting::bulkSms()
{
    QFETCH(QString, orgin);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, posts);
    const SmsPlan plan =
        bulkSmsPlan(SmsAccount{"ali", "s3", "B01", orgin}, numbers, "\nToplantı yarın\n", connection());
    QVERIFY(plan.pauseAfterEach);
    const SmsOutcome outcome = SmsSender(connection()).send(plan);
    QCOMPARE(outcome.sent, int(posts.size()));
    QCOMPARE(received(), posts);
}

void TestSmsPosting::failedPostsAreTold()
{
    m_first->setReply({.status = 500, .body = "<Hata>Kota doldu</Hata>"});
    const SmsPlan plan =
        bulkSmsPlan(SmsAccount{"ali", "s3", "B01", "CMFCELL"}, {"5321", "5322"}, "x", connection());
    const SmsOutcome outcome = SmsSender(connection()).send(plan);
    // An error answer is the provider's word on one number: the others are still tried.
    QCOMPARE(m_first->requests().size(), 2);
    QCOMPARE(outcome.sent, 0);
    QCOMPARE(outcome.unsent, QStringList({"5321", "5322"}));
    QCOMPARE(outcome.lastResponse, QStringLiteral("<Hata>Kota doldu</Hata>"));
    QVERIFY(!smsOutcomeText(outcome).contains(kSmsCompleted));
    QVERIFY(!smsOutcomeText(outcome).contains("s3"));
}

void TestSmsPosting::silentProviderEndsTheSend()
{
    m_first->setReply({.silent = true});
    const SmsPlan plan =
        bulkSmsPlan(SmsAccount{"ali", "s3", "B01", "CMFCELL"}, {"5321", "5322", "5323"}, "x", connection());
    QElapsedTimer clock;
    clock.start();
    const SmsOutcome outcome = SmsSender(connection()).send(plan);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(m_first->requests().size(), 1);
    QCOMPARE(outcome.unsent, QStringList({"5321", "5322", "5323"}));
    QVERIFY(outcome.firstError.startsWith("Sağlayıcı süresi içinde yanıt vermedi"));
}

void TestSmsPosting::outcomeTexts_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("unsent");
    QTest::addColumn<QString>("text");
    QTest::newRow("every post went") << 3 << QStringList() << kSmsCompleted;
    QTest::newRow("the only post failed") << 0 << QStringList{"5321"} << "Mesaj gönderilemedi.\rHATA";
    QTest::newRow("one of three failed")
        << 2 << QStringList{"5322"}
        << "Mesaj Atma İşlemi tamamlanamadı: 3 numaradan 1 tanesine mesaj gönderilemedi (5322).\rHATA";
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString::number(i);
    QTest::newRow("a long list is cut") << 0 << twelve
                                        << "Mesaj Atma İşlemi tamamlanamadı: 12 numaradan 12 tanesine mesaj "
                                           "gönderilemedi (1, 2, 3, 4, 5, 6, 7, "
                                           "8, 9, 10, …).\rHATA";
}

void TestSmsPosting::outcomeTexts()
{
    QFETCH(int, sent);
    QFETCH(QStringList, unsent);
    QFETCH(QString, text);
    SmsOutcome outcome;
    outcome.sent = sent;
    outcome.unsent = unsent;
    outcome.firstError = unsent.isEmpty() ? QString() : QStringLiteral("HATA");
    QCOMPARE(smsOutcomeText(outcome), text);
}

QTEST_GUILESS_MAIN(TestSmsPosting)
#include "tst_smsposting.moc"
