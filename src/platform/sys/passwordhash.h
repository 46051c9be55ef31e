#pragma once

#include <QString>

namespace yt::sys
{

// bcrypt hashes ("$2b$..."), made and checked by the system's crypt library.
// The text is hashed as UTF-8; bcrypt reads at most its first 72 bytes.
class PasswordHash
{
public:
    // A new hash of the text with a fresh random salt; empty when the library fails.
    static QString hash(const QString& clear);
    // True only when stored is a bcrypt hash and the text hashes to it. Anything else never matches.
    static bool verify(const QString& clear, const QString& stored);
    // True when the text has the form of a bcrypt hash.
    static bool isHash(const QString& text);

    // Work factor of new hashes (4 to 31). Tests lower it to keep logins fast.
    static void setCost(int cost);
    static int cost();

    static constexpr int kDefaultCost = 12;
    static constexpr int kMinimumCost = 4;
};

} // namespace yt::sys
