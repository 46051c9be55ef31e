#pragma once

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/report/preparedreport.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTime>

#include <memory>

// A passage row of ISLEM as the report windows read it.
struct ReportPassage {
    QDate date{2024, 6, 5};
    QTime entry{12, 0};                   // GELISSAAT; invalid for an exit
    QTime exit;                           // CIKISSAAT of an exit
    QString person = QStringLiteral("7"); // ILGILIKISIKOD
    QString cardNumber = QStringLiteral("123");
    QString name = QStringLiteral("Ali Veli");
    QString company = QStringLiteral("ACME");
    QString department = QStringLiteral("Üretim");
    QString section = QStringLiteral("Boya");
    QString group = QStringLiteral("Vardiya");
    QString meal = QStringLiteral("Öğle"); // OGUNADI and BANKAAD
    QString mealGroup = QStringLiteral("ÖĞLE");
    QString decision = QStringLiteral("Giriş İzni Verildi Teşekkürler");
    QString counted = QStringLiteral("True");
    double price = 5;
};

struct ReportCardHolder {
    int key = 7;
    int number = 123;
    QString first = QStringLiteral("Ali"), last = QStringLiteral("Veli");
    QString company = QStringLiteral("ACME");
    QString department = QStringLiteral("Üretim");
    QString section = QStringLiteral("Boya");
    QString group = QStringLiteral("Vardiya");
    QString type = QStringLiteral("Kadrolu");
};

// An embedded database of the test's own; every case starts from empty tables and writes its rows on the
// one transaction `tr`, which the report code commits with retaining.
class ReportDatabase
{
public:
    ReportDatabase();
    ~ReportDatabase();

    void clear();

    void addCardHolder(const ReportCardHolder& holder);
    void addPassage(const ReportPassage& passage);
    void addLoad(int cardKey, double amount, const QDate& date = QDate(2024, 6, 1));
    void addMeal(int sira, const QString& name, const QString& group = {});
    void addName(const QString& table, const QString& column, const QString& name);
    void setOperatorTitle(const QString& title);

    int count(const QString& table);

    yt::db::Transaction& transaction() { return *m_tr; }

    // The report templates' "dm": a registered object holding IBKOOP.
    QObject* dm() { return &m_dm; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<yt::db::Database> m_db;
    std::unique_ptr<yt::db::Transaction> m_tr;
    QObject m_dm;
    yt::db::Dataset* m_koop = nullptr;
};

// Every text printed on the pages of a report, page by page, joined by new lines.
QString pageTexts(const yt::report::PreparedReport& report);
