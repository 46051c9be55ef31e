#pragma once

#include "messaging/smsbodies.h"
#include "platform/net/xmlpost.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace yt::messaging
{

// Where the SMS go: the scheme and host of each provider (workstation settings) and the limits of a post.
struct SmsConnection {
    QString endpoint1; // the first provider ("https://..."), body 1
    QString endpoint2; // the second provider, body 2
    yt::net::XmlPostOptions options;
};

inline const QString kFirstProviderPath = QStringLiteral("/httppost/requestxml.aspx");
inline const QString kSecondProviderPath = QStringLiteral("/com.mobilus");
// The SMS kind that selects the first provider, compared exactly.
inline const QString kFirstProviderKind = QStringLiteral("CMFCELL");

// A provider's address followed by its fixed path.
QString providerUrl(const QString& endpoint, const QString& path);

struct SmsPost {
    QString url;
    QString number;
    QString body;
};

// The posts of one send, in order; the first provider's posts are followed by a pause of 1 ms each.
struct SmsPlan {
    QList<SmsPost> posts;
    bool pauseAfterEach = false;
};

// The single-SMS window: with the kind "CMFCELL" one first-provider post per number, the text trimmed;
// with any other kind one second-provider post to the first number, the text as typed. No account: no post.
SmsPlan singleSmsPlan(const std::optional<SmsAccount>& account, const QStringList& numbers,
                      const QString& text, const SmsConnection& connection);
// The bulk window: one first-provider post per number, the text and the number trimmed, whatever the kind.
SmsPlan bulkSmsPlan(const SmsAccount& account, const QStringList& numbers, const QString& text,
                    const SmsConnection& connection);

// What became of a send.
struct SmsOutcome {
    int sent = 0;
    QStringList unsent; // numbers whose post failed or was not made after the provider stopped answering
    QString firstError;
    QString lastResponse; // the last answer's text
    bool succeeded() const { return unsent.isEmpty(); }
};

// Posts a plan, one post after the other on the calling thread. A post that gets no answer at all (the
// provider cannot be reached or stays silent) ends the send, so that a dead provider holds the window for
// one time limit, not one per number; an error answer does not.
class SmsSender
{
public:
    using Post = std::function<yt::net::XmlPostResult(const QString& url, const QString& body)>;
    explicit SmsSender(const SmsConnection& connection);
    explicit SmsSender(Post post);

    SmsOutcome send(const SmsPlan& plan) const;

private:
    Post m_post;
};

// The text shown after a send: the completion text when every post succeeded, else what failed.
QString smsOutcomeText(const SmsOutcome& outcome);
// Shows that text: an information box after a send that succeeded, an error box otherwise.
void showSmsOutcome(const SmsOutcome& outcome);

inline const QString kSmsCompleted = QStringLiteral("Mesaj Atma İşlemi başarı ile tamamlandı.");
inline const QString kNoSmsAccount = QStringLiteral("Sms hesabı tanımlı değil; mesaj gönderilmedi.");
inline const QString kNoSmsNumber = QStringLiteral("Mesaj gönderilecek telefon numarası yok.");

} // namespace yt::messaging
