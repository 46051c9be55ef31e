#include "cardholders/terminaltable.h"

#include "cardholders/terminalrules.h"
#include "platform/db/dataset.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"

namespace yt::cardholders
{

using yt::db::Dataset;

TerminalTable::TerminalTable(yt::db::Transaction& transaction)
    : m_dataset(std::make_unique<Dataset>(transaction)),
      m_rows(*m_dataset, QStringLiteral("BAGLANTI"), QStringLiteral("SIRA"))
{
    m_dataset->setTable(QStringLiteral("BAGLANTI"));
    m_dataset->setOrderBy(QStringLiteral("SIRA"));
}

TerminalTable::~TerminalTable()
{
    m_dataset->close(); // an unposted new row is dropped
}

void TerminalTable::open()
{
    if (!m_dataset->isOpen())
        m_dataset->open();
}

void TerminalTable::newRecord()
{
    m_dataset->transaction().commitRetaining();
    m_rows.newRow();
    // Read after newRow, which numbers the row: with SIRA 8, MAKINENO and CIHAZNO also start as 8.
    const QVariant key = m_dataset->value(QStringLiteral("SIRA"));
    m_dataset->setValue(QStringLiteral("BAGTIP"), NewTerminalDefaults::connectionType);
    m_dataset->setValue(QStringLiteral("BAUDRATE"), NewTerminalDefaults::baudRate);
    m_dataset->setValue(QStringLiteral("MAKINENO"), key);
    m_dataset->setValue(QStringLiteral("IPPORT"), QString::number(kZkPort));
    m_dataset->setValue(QStringLiteral("PORTNO"), kFingerprintReader);
    m_dataset->setValue(QStringLiteral("PASSWORD"), kBrandZk);
    m_dataset->setValue(QStringLiteral("DURUMU"), NewTerminalDefaults::direction);
    m_dataset->setValue(QStringLiteral("CIHAZNO"), key);
    m_dataset->transaction().commitRetaining();
}

bool TerminalTable::postWithPortRule()
{
    if (!m_rows.hasRow())
        return false;
    if (m_dataset->state() == Dataset::State::Browse)
        m_dataset->edit();
    m_dataset->setValue(
        QStringLiteral("IPPORT"),
        portForBrand(yt::db::withoutTrailingBlanks(m_dataset->value(QStringLiteral("PASSWORD")).toString())));
    m_dataset->post();
    return true;
}

bool TerminalTable::save()
{
    m_dataset->transaction().commitRetaining();
    const bool posted = postWithPortRule();
    // Runs even when there was no row to post; the result still reports that case as false.
    m_dataset->transaction().commitRetaining();
    return posted;
}

TerminalRow TerminalTable::current() const
{
    if (!m_dataset->isOpen() || (m_dataset->currentRow() < 0 && m_dataset->state() != Dataset::State::Insert))
        return {};
    // Without the blanks a fixed-width column of an older file pads its value with.
    const auto text = [this](const char* field) {
        return yt::db::withoutTrailingBlanks(m_dataset->value(QLatin1String(field)).toString());
    };
    return {m_dataset->value(QStringLiteral("SIRA")).toInt(),
            m_dataset->value(QStringLiteral("MAKINENO")).toInt(),
            text("CIHAZADI"),
            text("PASSWORD"),
            text("IPADRES"),
            text("IPPORT")};
}

} // namespace yt::cardholders
