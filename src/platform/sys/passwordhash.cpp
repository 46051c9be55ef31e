/*
 * Makes and checks bcrypt hashes through the reentrant crypt calls. Both ways lead through
 * cryptWith(): hash() gives it a new salt setting, verify() the stored hash itself, whose leading
 * part carries the variant, cost and salt to repeat. An empty result means failure, and verify()
 * does not count it as a match.
 */
#include "platform/sys/passwordhash.h"

#include <QRegularExpression>

#include <crypt.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace yt::sys
{

namespace
{

std::atomic<int> g_cost{PasswordHash::kDefaultCost};

// Compares two byte strings in time that depends only on their lengths.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray cryptWith(const QString& clear, const QByteArray& setting)
{
    const QByteArray phrase = clear.toUtf8();
    // crypt_r() reads up to the first zero byte, so a text with one inside would hash like its
    // beginning alone.
    if (phrase.contains('\0'))
        return {};
    auto data = std::make_unique<crypt_data>();
    const char* out = crypt_r(phrase.constData(), setting.constData(), data.get());
    // Failures come back as NULL or as a string starting with '*'.
    if (!out || out[0] == '*')
        return {};
    return QByteArray(out);
}

} // namespace

QString PasswordHash::hash(const QString& clear)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // A null source of length 0 makes the library fetch the random salt bytes itself.
    if (!crypt_gensalt_rn("$2b$", static_cast<unsigned long>(cost()), nullptr, 0, salt, sizeof salt))
        return {};
    return QString::fromLatin1(cryptWith(clear, QByteArray(salt)));
}

bool PasswordHash::verify(const QString& clear, const QString& stored)
{
    if (!isHash(stored))
        return false;
    const QByteArray expected = stored.toLatin1();
    const QByteArray actual = cryptWith(clear, expected);
    return !actual.isEmpty() && constantTimeEqual(actual, expected);
}

bool PasswordHash::isHash(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\$2[aby]\\$(0[4-9]|[12][0-9]|3[01])\\$[./A-Za-z0-9]{53}$"));
    return form.match(text).hasMatch();
}

void PasswordHash::setCost(int cost)
{
    // Keeps the cost within what bcrypt takes: 2 becomes 4 and 40 becomes 31.
    g_cost = std::clamp(cost, kMinimumCost, 31);
}

int PasswordHash::cost()
{
    return g_cost;
}

} // namespace yt::sys
