/*
 * Runs a small HTTP or TLS server on its own thread, records what clients send and answers with a
 * configurable reply. start() creates the server on that thread and waits until it listens;
 * serve() then gathers the bytes of each connection until parse() finds a whole request. The
 * test's thread and the server's thread meet in the reply and the request list, both guarded by
 * one mutex. Certificates are generated on first need, either by a TLS server starting or by
 * caBundle(). stop() deletes the server on its own thread before ending that thread.
 */
#include "loopbackprovider.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>
#include <stdexcept>

namespace yt::testsupport
{

namespace
{

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// Runs the tool in the given folder, so the file names in the arguments can be relative. It blocks
// for up to 60 seconds and throws on a timeout, a failed start, a crash or a non-zero exit code.
// The merged channels put the tool's error output into the exception text.
void openssl(const QString& folder, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("openssl"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        fail(QStringLiteral("openssl %1 failed: %2")
                 .arg(arguments.join(u' '), QString::fromLocal8Bit(tool.readAll())));
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
}

// Arguments shared by all key generation. -nodes leaves the key file unencrypted, so start() can
// load it without a passphrase, and the key type must stay in step with the QSsl::Ec given there.
const QStringList kEcKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

// A key and a certificate signed by the CA of the folder, for the names of subjectAltName.
void signedCertificate(const QString& folder, const QString& name, const QByteArray& altNames)
{
    // The first run makes the key and a signing request, the second signs that request. The second
    // needs ca.pem and ca.key in the folder, so the CA must be made before this function is
    // called.
    openssl(folder, QStringList{QStringLiteral("req")} + kEcKey +
                        QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                    QStringLiteral("-out"), name + QStringLiteral(".csr"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=") + name});
    // The host names enter at signing time through this extension file; the arguments of the
    // request carry just the common name.
    writeFile(QDir(folder).filePath(name + QStringLiteral(".ext")),
              "subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    openssl(folder,
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             name + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
             QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
             QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-out"),
             name + QStringLiteral(".pem"), QStringLiteral("-extfile"), name + QStringLiteral(".ext")});
}

// The test CA and the server certificates, made once per process.
const QTemporaryDir& certificates()
{
    static QTemporaryDir folder;
    static std::once_flag once;
    // Both the test's thread, through caBundle(), and a server's thread can get here first; the
    // other one waits until the files are complete. If the function throws, the flag stays unset
    // and the next caller tries again.
    std::call_once(once, [] {
        if (!folder.isValid())
            fail(QStringLiteral("no temporary folder for the certificates"));
        const QString dir = folder.path();
        openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey +
                         QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                     QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                     QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                                     QStringLiteral("/CN=Yemekhane Test CA"), QStringLiteral("-addext"),
                                     QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"),
                                     QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        // The IP entry is what a client checks, because url() uses the numeric address. The next
        // certificate comes from the same CA but names another host, so a client that trusts the
        // CA can reject it for its name alone.
        signedCertificate(dir, QStringLiteral("trusted"), "IP:127.0.0.1,DNS:localhost");
        signedCertificate(dir, QStringLiteral("otherhost"), "DNS:other.invalid");
        openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey +
                         QStringList{QStringLiteral("-keyout"), QStringLiteral("selfsigned.key"),
                                     QStringLiteral("-out"), QStringLiteral("selfsigned.pem"),
                                     QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                                     QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                     QStringLiteral("subjectAltName=IP:127.0.0.1")});
    });
    return folder;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

// One connection's request as it arrives: headers up to the blank line, then Content-Length bytes.
struct Pending {
    QByteArray buffer;
    // Set once a complete request has been taken. Later bytes on the same connection are still
    // buffered but no longer parsed, so a connection yields one recorded request at most.
    bool answered = false;
};

// Returns false while the request is incomplete, and is run again over the whole buffer when more
// bytes arrive. For "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" the blank line is found at
// 35, the body starts at 39 and 42 bytes are needed. Without a Content-Length the body counts as
// empty.
bool parse(const QByteArray& buffer, LoopbackProvider::Request& request)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Trimming removes the '\r' that splitting at '\n' leaves. value() gives an empty array for a
    // missing part, so a malformed request line leaves the method or path empty.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request = {};
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    if (buffer.size() < end + 4 + length)
        return false;
    request.body = buffer.mid(end + 4, length);
    return true;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

bool LoopbackProvider::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Gives the first match when a header is repeated. A missing header and an empty one both give an
// empty array; hasHeader() tells them apart.
QByteArray LoopbackProvider::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

struct LoopbackProvider::Impl {
    Certificate certificate;
    QThread thread;
    QTcpServer* server = nullptr; // lives on the thread
    quint16 port = 0;
    // Guards reply and requests. The certificate is set before the thread starts and the port
    // before start() returns, so those two are read without the lock.
    mutable QMutex mutex;
    Reply reply;
    QList<Request> requests;

    void serve(QTcpSocket* socket)
    {
        // A request may arrive in several pieces, each with its own readyRead. The lambda shares
        // ownership of this buffer, which therefore lasts as long as the connection to the
        // socket's signal.
        auto pending = std::make_shared<Pending>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, pending] {
            pending->buffer += socket->readAll();
            Request request;
            if (pending->answered || !parse(pending->buffer, request))
                return;
            pending->answered = true;
            Reply answer;
            {
                // The request is recorded before its answer is sent, so a client that has its
                // answer will find the request in requests(). Copying the reply lets the lock go
                // before the socket is written to.
                QMutexLocker lock(&mutex);
                requests.append(request);
                answer = reply;
            }
            // The socket stays open without an answer, which leaves the client waiting until it
            // gives up or the server is deleted.
            if (answer.silent)
                return;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                             reasonPhrase(answer.status) +
                             "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                             "\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n" + answer.body;
            socket->write(out);
            socket->flush();
            // Closes after the pending bytes have been written; the disconnected signal then
            // schedules the socket's deletion.
            socket->disconnectFromHost();
        });
    }

    void start()
    {
        QSemaphore ready;
        QString problem;
        // With no context object the lambda runs directly on the thread that emits started(), the
        // new one. The server created in it therefore belongs to that thread, and its signals are
        // handled there. Capturing the locals by reference works because start() waits on the
        // semaphore before they go out of scope.
        QObject::connect(&thread, &QThread::started, [this, &ready, &problem] {
            if (certificate == Certificate::PlainHttp) {
                server = new QTcpServer;
                QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this] {
                    while (QTcpSocket* socket = server->nextPendingConnection())
                        serve(socket);
                });
            } else {
                const QString base =
                    QDir(certificates().path())
                        .filePath(certificate == Certificate::Trusted     ? QStringLiteral("trusted")
                                  : certificate == Certificate::OtherHost ? QStringLiteral("otherhost")
                                                                          : QStringLiteral("selfsigned"));
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(QSslCertificate(readFile(base + QStringLiteral(".pem"))));
                tls.setPrivateKey(QSslKey(readFile(base + QStringLiteral(".key")), QSsl::Ec));
                // Concerns the client's certificate: the server does not ask for one.
                tls.setPeerVerifyMode(QSslSocket::VerifyNone);
                auto* tlsServer = new QSslServer;
                tlsServer->setSslConfiguration(tls);
                server = tlsServer;
                QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this] {
                    while (QTcpSocket* socket = server->nextPendingConnection())
                        serve(socket);
                });
            }
            // Port 0 lets the system pick a free port, so the real number can be read only after
            // listen().
            if (!server->listen(QHostAddress(QHostAddress::LocalHost), 0))
                problem = server->errorString();
            port = server->serverPort();
            ready.release();
        });
        thread.start();
        ready.acquire();
        if (!problem.isEmpty())
            fail(QStringLiteral("the loopback provider cannot listen: %1").arg(problem));
    }

    void stop()
    {
        // The server and the sockets it owns must be deleted on the thread they live on. The
        // blocking call needs that thread's event loop still running, hence its place before
        // quit(), and it would deadlock if made from that same thread.
        QMetaObject::invokeMethod(
            server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        // A QThread must have finished before its object is destroyed.
        thread.wait();
    }
};

LoopbackProvider::LoopbackProvider(Certificate certificate) : d(std::make_unique<Impl>())
{
    d->certificate = certificate;
    d->start();
}

LoopbackProvider::~LoopbackProvider()
{
    d->stop();
}

QString LoopbackProvider::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(d->certificate == Certificate::PlainHttp ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(d->port);
}

void LoopbackProvider::setReply(const Reply& reply)
{
    QMutexLocker lock(&d->mutex);
    d->reply = reply;
}

QList<LoopbackProvider::Request> LoopbackProvider::requests() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

// Forgets the recorded requests but keeps the current reply.
void LoopbackProvider::clear()
{
    QMutexLocker lock(&d->mutex);
    d->requests.clear();
}

QString LoopbackProvider::caBundle()
{
    return QDir(certificates().path()).filePath(QStringLiteral("ca.pem"));
}

} // namespace yt::testsupport
