/*
 * Sends SMS in two steps: a plan function turns account, numbers and text into a list of finished
 * posts, and SmsSender works through that list and counts what became of it. Planning touches no
 * network, and sending knows nothing of providers, since each post already carries its address and
 * body. The outcome then goes to smsOutcomeText for wording and to showSmsOutcome for the choice
 * of box.
 */
#include "messaging/smsposting.h"

#include "platform/app/messageservice.h"

#include <chrono>
#include <thread>

namespace yt::messaging
{

QString providerUrl(const QString& endpoint, const QString& path)
{
    // The path brings its own leading slash, so trailing ones are removed here: "h//" and "/p"
    // give "h/p".
    QString base = endpoint.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + path;
}

SmsPlan singleSmsPlan(const std::optional<SmsAccount>& account, const QStringList& numbers,
                      const QString& text, const SmsConnection& connection)
{
    SmsPlan plan;
    if (!account || numbers.isEmpty())
        return plan;
    if (account->orgin == kFirstProviderKind) {
        const QString url = providerUrl(connection.endpoint1, kFirstProviderPath);
        const QString trimmed = text.trimmed();
        for (const QString& number : numbers)
            plan.posts.append({url, number, firstSmsBody(*account, trimmed, number)});
        plan.pauseAfterEach = true;
    } else {
        // This branch makes a single post; numbers after the first are not used. The early return
        // above ensures that there is a first one.
        const QString& number = numbers.first();
        plan.posts.append({providerUrl(connection.endpoint2, kSecondProviderPath), number,
                           secondSmsBody(*account, text, number)});
    }
    return plan;
}

SmsPlan bulkSmsPlan(const SmsAccount& account, const QStringList& numbers, const QString& text,
                    const SmsConnection& connection)
{
    SmsPlan plan;
    plan.pauseAfterEach = true;
    const QString url = providerUrl(connection.endpoint1, kFirstProviderPath);
    const QString trimmed = text.trimmed();
    for (const QString& number : numbers) {
        const QString to = number.trimmed();
        plan.posts.append({url, to, firstSmsBody(account, trimmed, to)});
    }
    return plan;
}

// The lambda holds its own copy of the options, so the connection may go away after construction.
SmsSender::SmsSender(const SmsConnection& connection)
    : m_post([options = connection.options](const QString& url, const QString& body) {
          return yt::net::xmlPost(url, body, options);
      })
{
}

SmsSender::SmsSender(Post post) : m_post(std::move(post)) {}

SmsOutcome SmsSender::send(const SmsPlan& plan) const
{
    SmsOutcome outcome;
    for (qsizetype i = 0; i < plan.posts.size(); ++i) {
        const SmsPost& post = plan.posts.at(i);
        const yt::net::XmlPostResult result = m_post(post.url, post.body);
        outcome.lastResponse = result.response;
        if (result.ok) {
            ++outcome.sent;
        } else {
            outcome.unsent << post.number;
            // Later errors do not replace the first one, which is the one the user gets to see.
            if (outcome.firstError.isEmpty())
                outcome.firstError = result.error;
            // Status 0 stands for no answer at all. The remaining numbers are listed as unsent
            // before the loop ends, so sent plus unsent still equals the number of posts: if the
            // third of five gets no answer after two successes, sent is 2 and unsent holds 3.
            if (result.httpStatus == 0) {
                for (qsizetype rest = i + 1; rest < plan.posts.size(); ++rest)
                    outcome.unsent << plan.posts.at(rest).number;
                break;
            }
        }
        if (plan.pauseAfterEach)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return outcome;
}

namespace
{

// The first few numbers, for a message box.
QString listed(const QStringList& numbers)
{
    constexpr qsizetype kShown = 10;
    QString text = numbers.mid(0, kShown).join(QStringLiteral(", "));
    if (numbers.size() > kShown)
        text += QStringLiteral(", …");
    return text;
}

} // namespace

QString smsOutcomeText(const SmsOutcome& outcome)
{
    // A plan without posts also ends here, as nothing is unsent; a missing account or number has
    // to be caught before the send.
    if (outcome.succeeded())
        return kSmsCompleted;
    const int total = outcome.sent + int(outcome.unsent.size());
    if (total == 1)
        return QStringLiteral("Mesaj gönderilemedi.\r") + outcome.firstError;
    // The last two texts go in through one arg call, which fills both places at once; in separate
    // calls, a "%4" inside the first text would be taken for a place to fill.
    return QStringLiteral(
               "Mesaj Atma İşlemi tamamlanamadı: %1 numaradan %2 tanesine mesaj gönderilemedi (%3).\r%4")
        .arg(total)
        .arg(outcome.unsent.size())
        .arg(listed(outcome.unsent), outcome.firstError);
}

void showSmsOutcome(const SmsOutcome& outcome)
{
    if (outcome.succeeded())
        yt::app::Messages::information(smsOutcomeText(outcome));
    else
        yt::app::Messages::error(smsOutcomeText(outcome));
}

} // namespace yt::messaging
