/*
 * Sends one text by HTTP POST through libcurl and reports the outcome as a value, without throwing
 * errors of its own. xmlPost sets up a fresh easy handle per call, lets collect gather the answer
 * during the blocking transfer, then sorts the outcome into transport errors, redirects, error
 * statuses and success. XmlPost wraps it for callers that need just the text. The one thing shared
 * between calls is libcurl's global set-up.
 */
#include "platform/net/xmlpost.h"

#include <curl/curl.h>

#include <QByteArray>

#include <memory>
#include <mutex>

namespace yt::net
{

namespace
{

// The global set-up has to be done before the first easy handle is made. Threads arriving together
// wait in call_once until it has finished.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this once per piece of the answer, and the piece has no terminating zero.
// Returning a number other than the bytes received would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The detail buffer may be empty even on failure; libcurl's general text for the code is used
// then.
QString transportError(CURLcode code, const char* detail)
{
    const QString why = QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Sağlayıcı süresi içinde yanıt vermedi (%1).").arg(why);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Sağlayıcıya bağlanılamadı (%1).").arg(why);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Sağlayıcının sertifikası doğrulanamadı (%1).").arg(why);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Sağlayıcının adresi geçersiz (%1).").arg(why);
    default:
        return QStringLiteral("Sağlayıcıya gönderilemedi (%1).").arg(why);
    }
}

} // namespace

XmlPostResult xmlPost(const QString& url, const QString& body, const XmlPostOptions& options)
{
    initialiseOnce();
    XmlPostResult result;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("Sağlayıcıya gönderilemedi (bağlantı hazırlanamadı).");
        return result;
    }
    // The provider takes the bare body: no form content type and no "100-continue" round trip.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type:");
    headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_slist, ListDeleter> headerList(headers);

    const QByteArray address = url.toUtf8();
    // libcurl keeps a pointer to the post data instead of copying it, so these bytes need a
    // variable that lives until the transfer is over.
    const QByteArray bytes = body.toUtf8();
    const QByteArray caBundle = options.caBundle.toLocal8Bit();
    QByteArray answer;
    char detail[CURL_ERROR_SIZE] = {};

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.constData());
    // Keeps libcurl from using signals for its time limits, which would not suit a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt takes variable arguments and reads a long here, hence the casts. The total
    // limit includes connecting: by default 10000 ms of the 30000.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(options.totalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, bytes.constData());
    // The size is given in bytes, not characters: "ş" counts as two.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bytes.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);

    const CURLcode code = curl_easy_perform(h);
    // A transfer that breaks off midway leaves response empty and httpStatus 0, even if part of
    // the answer had arrived. An error status such as 500 is still CURLE_OK and is handled below.
    if (code != CURLE_OK) {
        result.error = transportError(code, detail);
        return result;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    result.response = QString::fromUtf8(answer);
    if (result.httpStatus >= 200 && result.httpStatus < 300) {
        result.ok = true;
    } else if (result.httpStatus >= 300 && result.httpStatus < 400) {
        result.error = QStringLiteral("Sağlayıcı başka bir adrese yönlendirdi (HTTP %1); mesaj gönderilmedi.")
                           .arg(result.httpStatus);
    } else {
        result.error = QStringLiteral("Sağlayıcı hata bildirdi (HTTP %1).").arg(result.httpStatus);
    }
    return result;
}

// A 2xx answer without a body also gives an empty text; callers that must tell it from a failure
// use xmlPost.
QString XmlPost(const QString& url, const QString& body)
{
    const XmlPostResult result = xmlPost(url, body);
    return result.ok ? result.response : QString();
}

} // namespace yt::net
