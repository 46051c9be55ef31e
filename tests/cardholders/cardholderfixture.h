#pragma once

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "support/tempdataroot.h"

#include <QString>
#include <QVariant>

#include <memory>

// A data root with a schema database and the shared transaction on it, and the rows the tests need.
class CardholderFixture
{
public:
    CardholderFixture();
    ~CardholderFixture();

    yt::testsupport::TempDataRoot root;
    std::unique_ptr<yt::db::Database> db;
    std::unique_ptr<yt::db::Transaction> tr;

    void addCardHolder(double sira, int kartNo, const QString& status = QStringLiteral("NORMAL"));
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);
    // Reads what other attachments see (what was committed).
    QVariant committedScalar(const QString& sql);
};
