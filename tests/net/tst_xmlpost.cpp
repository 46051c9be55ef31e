/*
 * Posts XML to a provider on loopback and checks both what the caller gets back and what reached
 * the server. Each test sets up the provider's certificate and reply first, posts once, and then
 * looks at the result and at the requests the provider recorded. xmlPost takes options and returns
 * a result with status and error text, while XmlPost takes none and gives the answer or an empty
 * string. The number of recorded requests shows how far a failed post got.
 */
#include "platform/net/xmlpost.h"
#include "support/loopbackprovider.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using yt::net::XmlPostOptions;
using yt::net::XmlPostResult;
using yt::testsupport::LoopbackProvider;

// addColumn and QFETCH pass their values through Qt's meta-type system, and these declarations
// make the two provider types known to it.
Q_DECLARE_METATYPE(LoopbackProvider::Certificate)
Q_DECLARE_METATYPE(LoopbackProvider::Reply)

// The posting routine against a provider on loopback that trusts only the test's own CA.
class TestXmlPost : public QObject
{
    Q_OBJECT

    static XmlPostOptions trusting()
    {
        // Options under which the provider's certificate can be verified. The two second limits
        // keep the row with the silent provider short.
        XmlPostOptions options;
        options.caBundle = LoopbackProvider::caBundle();
        options.connectTimeoutMs = 2000;
        options.totalTimeoutMs = 2000;
        return options;
    }

private slots:
    void postsTheBodyBytesAsTheyAre();
    void failedPosts_data();
    void failedPosts();
    void closedPortAndBadAddresses_data();
    void closedPortAndBadAddresses();
    void programRoutineGivesTheAnswerOrNothing();
};

// The body mixes Turkish letters with an entity that is already escaped, so a second escaping or a
// wrong encoding would change the bytes that arrive.
void TestXmlPost::postsTheBodyBytesAsTheyAre()
{
    LoopbackProvider provider;
    provider.setReply({.status = 200, .body = "<Sonuc>Çok güzel</Sonuc>"});
    // Longer than the size at which a client would ask for "100-continue".
    const QString body = QStringLiteral("<MainmsgBody><Mesgbody>Sayın Ayşe Öztürk &amp; ş ğ ı İ</Mesgbody>") +
                         QString(1500, u'x') + QStringLiteral("</MainmsgBody>");
    const XmlPostResult result =
        yt::net::xmlPost(provider.url() + "/httppost/requestxml.aspx", body, trusting());
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.httpStatus, 200L);
    QCOMPARE(result.response, QStringLiteral("<Sonuc>Çok güzel</Sonuc>"));

    const QList<LoopbackProvider::Request> requests = provider.requests();
    QCOMPARE(requests.size(), 1);
    const LoopbackProvider::Request& request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/httppost/requestxml.aspx"));
    QCOMPARE(request.body, body.toUtf8());
    // The length counts UTF-8 bytes, not characters: "ş ğ ı İ" alone is 7 characters but 11 bytes.
    // A character count would make the server cut the body short.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(body.toUtf8().size()));
    // Neither header may be added on the client's own account.
    QVERIFY(!request.hasHeader("Content-Type"));
    QVERIFY(!request.hasHeader("Expect"));
}

// A status of 0 means that no HTTP answer came in. The column requestsSeen separates a connection
// given up before the request was sent from a request that was answered badly or not at all.
void TestXmlPost::failedPosts_data()
{
    QTest::addColumn<LoopbackProvider::Certificate>("certificate");
    QTest::addColumn<LoopbackProvider::Reply>("reply");
    QTest::addColumn<int>("requestsSeen");
    // Streamed values must have exactly the column's type, hence 0L and not 0 in the rows.
    QTest::addColumn<long>("status");
    QTest::addColumn<QString>("errorStart");

    using C = LoopbackProvider::Certificate;
    const LoopbackProvider::Reply ok;
    // The certificate is refused during the TLS handshake, so the provider sees no request and its
    // reply is never used.
    QTest::newRow("self-signed certificate") << C::SelfSigned << ok << 0 << 0L << "Sağlayıcının sertifikası";
    QTest::newRow("certificate of another host")
        << C::OtherHost << ok << 0 << 0L << "Sağlayıcının sertifikası";
    QTest::newRow("error status") << C::Trusted
                                  << LoopbackProvider::Reply{.status = 500, .body = "<Hata>kota</Hata>"} << 1
                                  << 500L << "Sağlayıcı hata bildirdi (HTTP 500)";
    // Following the Location header would send a second request, so the count of 1 is what proves
    // that the client stopped here.
    QTest::newRow("redirect is not followed")
        << C::Trusted
        << LoopbackProvider::Reply{.status = 302, .body = "", .extraHeaders = "Location: /baska\r\n"} << 1
        << 302L << "Sağlayıcı başka bir adrese yönlendirdi";
    // The request arrives, but the post ends at its total time limit, which leaves the status at
    // 0.
    QTest::newRow("never answers") << C::Trusted << LoopbackProvider::Reply{.silent = true} << 1 << 0L
                                   << "Sağlayıcı süresi içinde yanıt vermedi";
}

void TestXmlPost::failedPosts()
{
    QFETCH(LoopbackProvider::Certificate, certificate);
    QFETCH(LoopbackProvider::Reply, reply);
    QFETCH(int, requestsSeen);
    QFETCH(long, status);
    QFETCH(QString, errorStart);

    LoopbackProvider provider(certificate);
    provider.setReply(reply);
    QElapsedTimer clock;
    clock.start();
    const XmlPostResult result = yt::net::xmlPost(provider.url() + "/com.mobilus", "<a/>", trusting());
    // A generous bound above the two second limits; it catches a post that hangs and does not
    // measure speed.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!result.ok);
    QCOMPARE(result.httpStatus, status);
    // Only the start is compared, so a message may go on with further detail.
    QVERIFY2(result.error.startsWith(errorStart), qPrintable(result.error));
    QCOMPARE(provider.requests().size(), requestsSeen);
}

// Covers posts that fail before any provider is involved.
void TestXmlPost::closedPortAndBadAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("errorStart");
    quint16 closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The listener closes at the end of this block,
        // which leaves a port number where most likely nobody listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    QTest::newRow("nobody listens") << QStringLiteral("https://127.0.0.1:%1/com.mobilus").arg(closedPort)
                                    << "Sağlayıcıya bağlanılamadı";
    // An address without an HTTP scheme must be refused as invalid and not opened as a local file.
    QTest::newRow("another scheme") << "file:///etc/passwd"
                                    << "Sağlayıcının adresi geçersiz";
    QTest::newRow("no address") << ""
                                << "Sağlayıcının adresi geçersiz";
}

void TestXmlPost::closedPortAndBadAddresses()
{
    QFETCH(QString, url);
    QFETCH(QString, errorStart);
    const XmlPostResult result = yt::net::xmlPost(url, "<a/>", trusting());
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(errorStart), qPrintable(result.error));
    QVERIFY(result.response.isEmpty());
}

// XmlPost reports no reason for a failure: an error status and a refused certificate both come
// back as an empty string.
void TestXmlPost::programRoutineGivesTheAnswerOrNothing()
{
    // Plain http only where the settings name it; the system's store does not know the test CA.
    LoopbackProvider plain(LoopbackProvider::Certificate::PlainHttp);
    plain.setReply({.status = 200, .body = "<Sonuc>1</Sonuc>"});
    QCOMPARE(yt::net::XmlPost(plain.url() + "/com.mobilus", "<a/>"), QStringLiteral("<Sonuc>1</Sonuc>"));

    // The provider stays the same and only its reply changes. The error body must not reach the
    // caller as if it were an answer.
    plain.setReply({.status = 500, .body = "<Hata/>"});
    QCOMPARE(yt::net::XmlPost(plain.url() + "/com.mobilus", "<a/>"), QString());

    LoopbackProvider tls;
    QCOMPARE(yt::net::XmlPost(tls.url() + "/com.mobilus", "<a/>"), QString());
    // The zero shows that the post failed at the certificate, before the body was sent.
    QCOMPARE(tls.requests().size(), 0);
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestXmlPost)
#include "tst_xmlpost.moc"
