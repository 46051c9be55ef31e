#pragma once

#include "platform/app/nameregistry.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/textlines.h"

#include <QObject>
#include <QStringList>

// What the card-holder reports need and show, for the tests that read them.

// The texts a memo printed, in page order.
inline QStringList printedBy(const yt::report::PreparedReport& report, const QString& memo)
{
    QStringList texts;
    for (const auto& page : report.pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (item.objectName == memo)
                    texts << item.text;
    return texts;
}

// The texts that do not fit their boxes as printed (the page shows them cut, ending in "…").
inline QStringList cutTexts(const yt::report::PreparedReport& report)
{
    QStringList cut;
    if (!yt::report::canMeasureText())
        return cut;
    for (const auto& page : report.pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (item.kind == yt::report::PreparedItem::Kind::Text && !item.text.isEmpty() &&
                    !yt::report::TextLines(item.text, item.font, item.rect.width(), item.wordWrap)
                         .fits(item.rect.height()))
                    cut << item.text;
    return cut;
}

// The data module as the templates find it: "dm" with its operator row "IBKOOP" (KOOPERATIF in key
// order, so that its current row is the first one, the settings record).
struct OperatorRow {
    explicit OperatorRow(yt::db::Transaction& tr) : koop(new yt::db::Dataset(tr, &dm))
    {
        koop->setObjectName(QStringLiteral("IBKOOP"));
        koop->setTable(QStringLiteral("KOOPERATIF"));
        koop->setOrderBy(QStringLiteral("BLGLKODU"));
        koop->open();
        yt::app::NameRegistry::add(QStringLiteral("dm"), &dm);
    }
    ~OperatorRow() { yt::app::NameRegistry::remove(QStringLiteral("dm"), &dm); }
    OperatorRow(const OperatorRow&) = delete;
    OperatorRow& operator=(const OperatorRow&) = delete;

    QObject dm;
    yt::db::Dataset* koop;
};
