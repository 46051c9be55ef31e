#pragma once

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "support/tempdataroot.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// A data root with a schema database, the shared transaction on it, and the rows the calendar tests need.
class CalendarFixture
{
public:
    CalendarFixture();
    ~CalendarFixture();

    yt::testsupport::TempDataRoot root;
    std::unique_ptr<yt::db::Database> db;
    std::unique_ptr<yt::db::Transaction> tr;

    // A program user; hesapNo "True" makes a calendar resource.
    void addUser(int sira, const QString& ad, const QString& hesapNo);
    void exec(const QString& sql, const QVariantMap& values = {});
    QVariant scalar(const QString& sql);
    // What another attachment sees (what was committed).
    QVariant committedScalar(const QString& sql);

    static QDateTime at(const char* text); // "dd.MM.yyyy HH:mm"
};
