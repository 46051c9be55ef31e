#pragma once

#include <QString>

namespace yt::net
{

// Limits and trust of one post.
struct XmlPostOptions {
    int connectTimeoutMs = 10000; // until the connection (and its TLS handshake) stands
    int totalTimeoutMs = 30000;   // for the whole exchange
    QString caBundle;             // a PEM file of trusted authorities; empty: the system's store
};

// What became of one post.
struct XmlPostResult {
    bool ok = false;     // the provider answered with a 2xx status
    long httpStatus = 0; // 0 when no answer came
    QString response;    // the answer's text (UTF-8), also for an error status
    QString error;       // why the post failed, for the user; empty when ok
};

// One blocking HTTP POST of the body's UTF-8 bytes, with no Content-Type and no Expect header. Only http
// and https; certificates and host names are checked; a redirect is not followed (it counts as failed).
// The call returns within the options' limits, on the calling thread, without running an event loop.
XmlPostResult xmlPost(const QString& url, const QString& body, const XmlPostOptions& options = {});

// The program's posting routine: the answer's text, or an empty text when the post failed in any way
// (no network, a bad address, a certificate, a time limit, an error status or a redirect).
QString XmlPost(const QString& url, const QString& body);

} // namespace yt::net
