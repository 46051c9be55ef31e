#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace yt::testsupport
{

// An HTTP(S) server on 127.0.0.1 standing for an SMS provider: it runs on a thread of its own (the
// program's posts block the test's thread), records every request with its path, headers and exact
// body bytes, and answers as told. Its certificates come from a test CA made once per test process
// with the openssl tool; caBundle() is that CA, for the client's trust.
//
//   yt::testsupport::LoopbackProvider provider;
//   post(provider.url() + "/httppost/requestxml.aspx", ...);
//   QCOMPARE(provider.requests().at(0).body, expected);
class LoopbackProvider
{
public:
    enum class Certificate {
        Trusted,    // signed by the test CA for 127.0.0.1 and localhost
        SelfSigned, // for 127.0.0.1, signed by nobody the client trusts
        OtherHost,  // signed by the test CA, but for another host name
        PlainHttp,  // no TLS at all
    };
    struct Reply {
        int status = 200;
        QByteArray body = "<Sonuc>OK</Sonuc>";
        QByteArray extraHeaders; // whole header lines, each ending in "\r\n"
        bool silent = false;     // read the request and never answer
    };
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers; // names as sent
        QByteArray body;
        bool hasHeader(const QByteArray& name) const;
        QByteArray header(const QByteArray& name) const;
    };

    explicit LoopbackProvider(Certificate certificate = Certificate::Trusted);
    ~LoopbackProvider();
    LoopbackProvider(const LoopbackProvider&) = delete;
    LoopbackProvider& operator=(const LoopbackProvider&) = delete;

    // "https://127.0.0.1:<port>" ("http://" for PlainHttp).
    QString url() const;
    void setReply(const Reply& reply);
    QList<Request> requests() const;
    void clear();

    // The PEM file of the test CA.
    static QString caBundle();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace yt::testsupport
