/*
 * Presents the rows of a table or a select as a scrollable, editable list on top of a forward-only
 * cursor. Rows are fetched in blocks into a buffer and stay there, so moving back needs no query.
 * An edit changes the buffered row first; post() then writes it, finding the record by its DB_KEY,
 * its key fields or both. The public methods work on the state in Impl, and leaving a row that is
 * being edited posts it. When the transaction ends, the position is saved and the cursor closed;
 * the query runs again after a hard commit or when more rows are needed.
 */
#include "platform/db/dataset.h"

#include "platform/db/dberror.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace yt::db
{
namespace
{

const QString dbKeyName = QStringLiteral("DB_KEY");

// The name goes into SQL text unquoted, so only a plain identifier gets through: "orders" becomes
// "ORDERS", while "A B" throws.
QString checkedTable(const QString& table)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(table).hasMatch())
        throw DbError(QStringLiteral("Geçersiz tablo adı: %1").arg(table));
    return table.toUpper();
}

// Inner quotes are doubled, as SQL asks: A"B becomes "A""B".
QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// Null equals only null. Two numbers are compared by value, so an integer 5 matches 5.0; byte
// arrays are compared as bytes and the rest as case-sensitive text.
bool sameValue(const QVariant& stored, const QVariant& wanted)
{
    const bool storedNull = !stored.isValid() || stored.isNull();
    const bool wantedNull = !wanted.isValid() || wanted.isNull();
    if (storedNull || wantedNull)
        return storedNull && wantedNull;
    if (isNumber(stored) && isNumber(wanted))
        return stored.toDouble() == wanted.toDouble();
    if (stored.typeId() == QMetaType::QByteArray || wanted.typeId() == QMetaType::QByteArray)
        return stored.toByteArray() == wanted.toByteArray();
    return stored.toString() == wanted.toString();
}

// The values are in field order, without the DB_KEY column, which is kept apart. dbKey is empty
// when the query has no such column or the row is not yet inserted.
struct Row {
    QList<QVariant> values;
    QByteArray dbKey;
};

} // namespace

struct Dataset::Impl {
    Impl(Dataset* owner, Transaction& t) : q(owner), transaction(t) {}

    Dataset* q;
    Transaction& transaction;
    QString table;
    QString filter;
    QString order;
    QString select;
    // Used only while `table` is empty, that is, for a free select; see writeTable().
    QString updateTable;
    QStringList keyFields;
    QVariantMap parameters; // upper-case names
    int block = 100;

    std::unique_ptr<Query> cursor;
    bool isOpen = false;
    bool allFetched = false;
    bool cursorLost = false; // the transaction ended before every row came
    State state = State::Inactive;

    QList<Column> fields;
    QHash<QString, int> fieldByName;
    // Maps a field index to its cursor column. With DB_KEY as column 0, field 0 is column 1.
    QList<int> columnOfField;
    int dbKeyColumn = -1;

    QList<Row> rows;
    // -1 means no current row. -2 is set briefly just before setCurrent() to make it emit its
    // signal even if the row number stays the same.
    int current = -1;
    bool atBof = true;
    bool atEof = true;

    // The row as edit() found it: cancel() puts it back, and writeUpdate() takes the old key from
    // it.
    Row beforeEdit;
    // Indexes of the fields set since edit(), insert() or append(); only these are written.
    QSet<int> assigned;
    // Index of the inserted row that is not yet posted, or -1. That row is in `rows` but not in
    // the database.
    int pendingRow = -1;

    // Where to come back after the transaction ended.
    bool reopenOnRestart = false;
    QVariantMap savedKey;
    QByteArray savedDbKey;
    int savedRow = -1;

    QString selectText() const;
    QString writeTable() const { return table.isEmpty() ? updateTable : table; }
    bool editable() const;
    void requireOpen() const;
    void execute();
    void describeFields();
    void setCurrent(int row);
    void setState(State s);
    void checkBrowse();
    Row readRow(const Query& query) const;
    // A refresh reports the row it comes back to as a row change; a reopen because the transaction
    // ended reports it only when it is another row, since the same row found again changed nothing.
    enum class Comeback { RowChange, OnlyWhenMoved };
    void rememberPosition();
    void restorePosition(Comeback comeback);
    void reopen(Comeback comeback);
    void transactionEnding();
    void transactionRestarted();
    QString keyCondition(const Row& row, Query* bindTo) const;
    void bindKey(Query& query, const Row& row) const;
    void writeInsert();
    void writeUpdate();
    void rereadRow(int row);
    int findRow(const std::function<bool(const Row&)>& matches);
};

QString Dataset::Impl::selectText() const
{
    if (table.isEmpty())
        return select;
    // DB_KEY is the record's physical address and is not part of `*`, so it is asked for by name.
    // It lets a table be edited without key fields.
    QString sql = QStringLiteral("select %1.*, %1.RDB$DB_KEY from %1").arg(table);
    if (!filter.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + filter;
    if (!order.trimmed().isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql;
}

bool Dataset::Impl::editable() const
{
    if (writeTable().isEmpty())
        return false;
    // A row can be written only if it can be found again, by DB_KEY or by key fields.
    return dbKeyColumn >= 0 || !keyFields.isEmpty();
}

void Dataset::Impl::requireOpen() const
{
    if (!isOpen)
        throw DbError(QStringLiteral("Veri kümesi açık değil."));
}

void Dataset::Impl::execute()
{
    if (select.isEmpty() && table.isEmpty())
        throw DbError(QStringLiteral("Veri kümesinin tablosu ya da sorgusu yok."));
    // The cursor is kept between runs; setters that change the query text reset it, and it is then
    // rebuilt here.
    if (!cursor)
        cursor = std::make_unique<Query>(transaction, selectText());
    for (const QString& name : cursor->parameterNames()) {
        const auto it = parameters.constFind(name);
        // A missing parameter is an error and is not taken as null.
        if (it == parameters.constEnd())
            throw DbError(QStringLiteral("Parametre değeri verilmedi: %1").arg(name));
        cursor->bindValue(name, *it);
    }
    cursor->execute();
    allFetched = false;
    cursorLost = false;
}

void Dataset::Impl::describeFields()
{
    fields.clear();
    fieldByName.clear();
    columnOfField.clear();
    dbKeyColumn = -1;
    const QList<Column>& columns = cursor->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // All three conditions must hold, so an expression that merely carries the alias DB_KEY
        // stays an ordinary field.
        if (c.name == dbKeyName && c.type == QMetaType::QByteArray && c.field == dbKeyName) {
            dbKeyColumn = i;
            continue;
        }
        // If two columns share a name, the later one wins the lookup by name; the earlier is still
        // reachable by index.
        fieldByName.insert(c.name.toUpper(), int(fields.size()));
        fields.append(c);
        columnOfField.append(i);
    }
}

Row Dataset::Impl::readRow(const Query& query) const
{
    Row row;
    row.values.reserve(columnOfField.size());
    for (int column : columnOfField)
        row.values.append(query.value(column));
    if (dbKeyColumn >= 0)
        row.dbKey = query.value(dbKeyColumn).toByteArray();
    return row;
}

void Dataset::Impl::setCurrent(int row)
{
    if (row == current)
        return;
    current = row;
    emit q->currentRowChanged(current);
}

void Dataset::Impl::setState(State s)
{
    if (s == state)
        return;
    state = s;
    emit q->stateChanged(state);
}

// Called before the current row changes. If the post throws, the move does not happen and the row
// stays in editing.
void Dataset::Impl::checkBrowse()
{
    if (state == State::Edit || state == State::Insert)
        q->post();
}

void Dataset::Impl::rememberPosition()
{
    savedRow = current;
    savedKey.clear();
    savedDbKey.clear();
    if (current < 0 || current >= rows.size())
        return;
    const Row& row = rows[current];
    // A key field that the query does not return is skipped, so savedKey can end up empty; the
    // DB_KEY then has to serve.
    for (const QString& key : keyFields) {
        const int index = fieldByName.value(key.toUpper(), -1);
        if (index >= 0)
            savedKey.insert(key, row.values[index]);
    }
    savedDbKey = row.dbKey;
}

// Searches from row 0 and fetches block by block when the buffer runs out. With blocks of 100 and
// 100 rows buffered, a match at row 250 costs two more fetches. The unposted inserted row is
// skipped, and -1 means that no row matched.
int Dataset::Impl::findRow(const std::function<bool(const Row&)>& matches)
{
    for (int i = 0;; ++i) {
        if (i >= rows.size() && (allFetched || q->fetchMore(block) == 0))
            return -1;
        if (i != pendingRow && matches(rows[i]))
            return i;
    }
}

// Tries the saved key fields first, or the saved DB_KEY if there are none, then the old row
// number, and at last row 0.
void Dataset::Impl::restorePosition(Comeback comeback)
{
    int row = -1;
    if (!savedKey.isEmpty())
        row = findRow([this](const Row& r) {
            for (auto it = savedKey.cbegin(); it != savedKey.cend(); ++it)
                if (!sameValue(r.values[fieldByName.value(it.key().toUpper())], it.value()))
                    return false;
            return true;
        });
    else if (!savedDbKey.isEmpty())
        row = findRow([this](const Row& r) { return r.dbKey == savedDbKey; });
    const bool foundAgain = row >= 0;
    if (row < 0 && savedRow >= 0) {
        while (savedRow >= rows.size() && !allFetched && q->fetchMore(block) > 0) {
        }
        // The old number is cut to the last row: saved row 7 with 5 rows left gives 4.
        row = std::min(savedRow, int(rows.size()) - 1);
    }
    if (row < 0 && !rows.isEmpty())
        row = 0;
    // The same number counts as the same row only if the key found it, or if there was no row
    // before and there is none now. After a deletion another record may have taken that number,
    // and that must be reported.
    const bool sameRow = row == savedRow && (foundAgain || row < 0);
    if (comeback == Comeback::OnlyWhenMoved && sameRow) {
        current = row;
        return;
    }
    current = -2; // force the signal
    setCurrent(row);
}

void Dataset::Impl::reopen(Comeback comeback)
{
    rows.clear();
    current = -1;
    // Row numbers kept from the old buffer mean nothing in the new one, so they are dropped before
    // any row is fetched.
    pendingRow = -1;
    assigned.clear();
    execute();
    describeFields();
    q->fetchMore(block);
    allFetched = allFetched || !cursor->isActive();
    atBof = true;
    atEof = rows.isEmpty();
    restorePosition(comeback);
    // Emitted last, when the buffer and the current row fit together again.
    emit q->reset();
}

void Dataset::Impl::transactionEnding()
{
    if (!isOpen)
        return;
    // The unposted changes are dropped, not posted, when the transaction ends.
    if (state == State::Edit || state == State::Insert)
        q->cancel();
    rememberPosition();
    if (cursor)
        cursor->close();
    // Rows already fetched stay readable. Only an incomplete buffer needs the cursor again, and
    // fetchMore() reopens it then if no hard commit did so before.
    cursorLost = !allFetched;
    reopenOnRestart = true;
}

void Dataset::Impl::transactionRestarted()
{
    if (!isOpen || !reopenOnRestart)
        return;
    reopenOnRestart = false;
    reopen(Comeback::OnlyWhenMoved);
}

// Called twice for one statement: with a null bindTo for the text, then through bindKey() to bind
// the values. Both calls must see the same row, or the parameter names would not match.
QString Dataset::Impl::keyCondition(const Row& row, Query* bindTo) const
{
    QStringList parts;
    if (!row.dbKey.isEmpty()) {
        // The key fields are added to the DB_KEY, not used in its place: Firebird can give the
        // address of a deleted record to a new one, and the key then keeps the wrong record from
        // matching.
        parts << QStringLiteral("RDB$DB_KEY = :K_DBKEY");
        if (bindTo)
            bindTo->bindValue(QStringLiteral("K_DBKEY"), row.dbKey);
    }
    for (int k = 0; k < keyFields.size(); ++k) {
        const int index = fieldByName.value(keyFields[k].toUpper(), -1);
        if (index < 0)
            throw DbError(QStringLiteral("Anahtar alanı veri kümesinde yok: %1").arg(keyFields[k]));
        const QString name = QStringLiteral("K%1").arg(k);
        // Unlike "=", this also matches a null key value with null. For a key field ID the part
        // reads "ID" is not distinct from :K0.
        parts << QStringLiteral("%1 is not distinct from :%2").arg(quoted(fields[index].field), name);
        if (bindTo)
            bindTo->bindValue(name, row.values[index]);
    }
    // Without this, an update or delete would have an empty condition.
    if (parts.isEmpty())
        throw DbError(QStringLiteral("Satırı tanıtan bir anahtar yok: %1").arg(writeTable()));
    return parts.join(QStringLiteral(" and "));
}

void Dataset::Impl::bindKey(Query& query, const Row& row) const
{
    keyCondition(row, &query);
}

void Dataset::Impl::writeInsert()
{
    Row& row = rows[pendingRow];
    QStringList names;
    QStringList values;
    QList<int> order;
    // Only assigned fields of the written table take part; a joined table's columns and
    // expressions are skipped. Leaving out an unassigned field lets the database apply its
    // default. Setting fields 0 and 2 of ID, NAME, CITY gives columns "ID", "CITY" with values
    // :V0, :V2.
    for (int index : assigned) {
        if (fields[index].field.isEmpty() ||
            fields[index].relation.compare(writeTable(), Qt::CaseInsensitive) != 0)
            continue;
        names << quoted(fields[index].field);
        values << QStringLiteral(":V%1").arg(index);
        order << index;
    }
    // SQL allows no empty column list, so a row with nothing to write takes the "default values"
    // form.
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("insert into %1 default values returning RDB$DB_KEY").arg(writeTable())
            : QStringLiteral("insert into %1 (%2) values (%3) returning RDB$DB_KEY")
                  .arg(writeTable(), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    Query insert(transaction, sql);
    for (int index : order)
        insert.bindValue(QStringLiteral("V%1").arg(index), row.values[index]);
    insert.execute();
    // The returned key lets rereadRow() fetch the record as it was stored.
    if (insert.next())
        row.dbKey = insert.value(0).toByteArray();
}

void Dataset::Impl::writeUpdate()
{
    Row& row = rows[current];
    QStringList sets;
    QList<int> order;
    for (int index : assigned) {
        if (fields[index].field.isEmpty() ||
            fields[index].relation.compare(writeTable(), Qt::CaseInsensitive) != 0)
            continue;
        sets << QStringLiteral("%1 = :V%2").arg(quoted(fields[index].field)).arg(index);
        order << index;
    }
    // Nothing was changed in this table, so there is no statement to run and this is no error.
    if (sets.isEmpty())
        return;
    // The condition uses the row as it was before the edit, since the key itself may have been
    // edited: changing ID 5 to 6 must look for 5. The V and K prefixes keep new values and key
    // values apart.
    Query update(transaction,
                 QStringLiteral("update %1 set %2 where %3")
                     .arg(writeTable(), sets.join(QStringLiteral(", ")), keyCondition(beforeEdit, nullptr)));
    for (int index : order)
        update.bindValue(QStringLiteral("V%1").arg(index), row.values[index]);
    bindKey(update, beforeEdit);
    update.execute();
    if (update.rowsAffected() == 0)
        throw DbError(QStringLiteral("Kayıt güncellenemedi: satır silinmiş ya da anahtarı değişmiş."));
}

// Replaces the buffered row with the stored one, which picks up defaults, computed columns and
// changes made by triggers. It works only for a table with a DB_KEY. The filter is not applied, so
// a row that no longer fits it stays in the list until the next reopen.
void Dataset::Impl::rereadRow(int index)
{
    if (table.isEmpty() || rows[index].dbKey.isEmpty())
        return;
    Query reread(transaction,
                 QStringLiteral("select %1.*, %1.RDB$DB_KEY from %1 where %1.RDB$DB_KEY = :K").arg(table));
    reread.bindValue(QStringLiteral("K"), rows[index].dbKey);
    reread.execute();
    if (reread.next())
        rows[index] = readRow(reread);
    reread.close();
}

Dataset::Dataset(Transaction& transaction, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this, transaction))
{
    connect(&transaction, &Transaction::aboutToEnd, this, [this] { d->transactionEnding(); });
    connect(&transaction, &Transaction::hardCommitted, this, [this] { d->transactionRestarted(); });
}

Dataset::~Dataset() = default;

void Dataset::setTable(const QString& table)
{
    close();
    // A table and a free select exclude each other: setting one clears the other.
    d->table = checkedTable(table);
    d->select.clear();
    d->cursor.reset();
}

void Dataset::setFilter(const QString& whereFragment)
{
    close();
    d->filter = whereFragment;
    d->cursor.reset();
}

void Dataset::setOrderBy(const QString& orderFragment)
{
    close();
    d->order = orderFragment;
    d->cursor.reset();
}

void Dataset::setSelect(const QString& sql)
{
    close();
    d->table.clear();
    d->select = sql;
    d->cursor.reset();
}

void Dataset::setUpdateTable(const QString& table)
{
    // The select text does not depend on this, so the cursor can stay.
    d->updateTable = table.isEmpty() ? QString() : checkedTable(table);
}

void Dataset::setKeyFields(const QStringList& fields)
{
    d->keyFields = fields;
}

void Dataset::setParameter(const QString& name, const QVariant& value)
{
    // The colon is optional: ":id" and "id" both set ID. A new value takes effect when the query
    // next runs, for example at open() or refresh().
    d->parameters.insert(name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper(), value);
}

void Dataset::setFetchBlock(int rows)
{
    // At least 1, since a fetch of 0 rows would look like the end of the data to the loops that
    // call fetchMore().
    d->block = std::max(1, rows);
}

QString Dataset::table() const
{
    return d->writeTable();
}

void Dataset::open()
{
    if (d->isOpen)
        return;
    d->rows.clear();
    d->current = -1;
    d->execute();
    d->describeFields();
    // Set only after the query has run, so a failure leaves the dataset closed, but before
    // fetchMore(), which returns at once on a closed dataset.
    d->isOpen = true;
    d->reopenOnRestart = false;
    fetchMore(d->block);
    d->atBof = true;
    d->atEof = d->rows.isEmpty();
    d->current = d->rows.isEmpty() ? -1 : 0;
    d->setState(State::Browse);
    emit reset();
    emit currentRowChanged(d->current);
}

void Dataset::close()
{
    if (!d->isOpen)
        return;
    if (d->state == State::Edit || d->state == State::Insert)
        cancel(); // an unposted row is dropped
    if (d->cursor)
        d->cursor->close();
    d->isOpen = false;
    d->rows.clear();
    d->current = -1;
    d->reopenOnRestart = false;
    d->setState(State::Inactive);
    emit reset();
    emit currentRowChanged(-1);
}

void Dataset::refresh()
{
    d->requireOpen();
    // Posting comes first, so the saved position holds the key the row has after the write.
    d->checkBrowse();
    d->rememberPosition();
    if (d->cursor)
        d->cursor->close();
    d->reopen(Impl::Comeback::RowChange);
}

bool Dataset::isOpen() const
{
    return d->isOpen;
}

Dataset::State Dataset::state() const
{
    return d->state;
}

bool Dataset::isEditable() const
{
    return d->isOpen && d->editable();
}

Transaction& Dataset::transaction() const
{
    return d->transaction;
}

bool Dataset::first()
{
    d->requireOpen();
    d->checkBrowse();
    d->atBof = true;
    d->atEof = d->rows.isEmpty();
    d->setCurrent(d->rows.isEmpty() ? -1 : 0);
    return d->current >= 0;
}

bool Dataset::next()
{
    d->requireOpen();
    d->checkBrowse();
    // Fetches only when the buffer has no next row.
    if (d->current + 1 >= d->rows.size() && !d->allFetched)
        fetchMore(d->block);
    if (d->current + 1 < d->rows.size()) {
        d->atBof = false;
        d->atEof = false;
        d->setCurrent(d->current + 1);
        return true;
    }
    // The current row stays on the last one; only eof() turns true. With 3 rows, a next() on row 2
    // returns false and the current row is still 2.
    d->atEof = true;
    return false;
}

bool Dataset::prior()
{
    d->requireOpen();
    d->checkBrowse();
    if (d->current > 0) {
        d->atBof = false;
        d->atEof = false;
        d->setCurrent(d->current - 1);
        return true;
    }
    d->atBof = true;
    return false;
}

bool Dataset::last()
{
    d->requireOpen();
    d->checkBrowse();
    // Reads the whole result, in blocks of at least 1000 rows to save rounds of signals, so this
    // can be slow on a large table.
    while (!d->allFetched && fetchMore(std::max(d->block, 1000)) > 0) {
    }
    d->atEof = true;
    d->atBof = d->rows.isEmpty();
    d->setCurrent(int(d->rows.size()) - 1);
    return d->current >= 0;
}

bool Dataset::moveTo(int row)
{
    d->requireOpen();
    // Moving to the row already current does not post an edit in progress.
    if (row == d->current)
        return row >= 0;
    d->checkBrowse();
    while (row >= d->rows.size() && !d->allFetched && fetchMore(d->block) > 0) {
    }
    if (row < 0 || row >= d->rows.size())
        return false;
    d->atBof = false;
    d->atEof = false;
    d->setCurrent(row);
    return true;
}

bool Dataset::locate(const QString& field, const QVariant& value)
{
    return locate(QVariantMap{{field, value}});
}

bool Dataset::locate(const QVariantMap& fieldValues)
{
    d->requireOpen();
    d->checkBrowse();
    QList<QPair<int, QVariant>> wanted;
    // Names are resolved before the search, so an unknown field throws instead of giving a plain
    // "not found".
    for (auto it = fieldValues.cbegin(); it != fieldValues.cend(); ++it) {
        const int index = fieldIndex(it.key());
        if (index < 0)
            throw DbError(QStringLiteral("Bilinmeyen alan: %1").arg(it.key()));
        wanted.append({index, it.value()});
    }
    // The search starts at the first row, not at the current one. If it fails, the current row
    // stays, though more rows may have been fetched.
    const int row = d->findRow([&wanted](const Row& r) {
        for (const auto& [index, value] : wanted)
            if (!sameValue(r.values[index], value))
                return false;
        return true;
    });
    if (row < 0)
        return false;
    d->atBof = false;
    d->atEof = false;
    d->setCurrent(row);
    return true;
}

bool Dataset::isEmpty()
{
    d->requireOpen();
    // An empty buffer proves nothing until the cursor has been asked, so one row is fetched to
    // find out.
    if (d->rows.isEmpty() && !d->allFetched)
        fetchMore(1);
    return d->rows.isEmpty();
}

bool Dataset::bof() const
{
    return d->atBof;
}

bool Dataset::eof() const
{
    return d->atEof;
}

int Dataset::currentRow() const
{
    return d->current;
}

int Dataset::fetchedRows() const
{
    return int(d->rows.size());
}

bool Dataset::allFetched() const
{
    return d->allFetched;
}

int Dataset::fetchMore(int rows)
{
    if (!d->isOpen || d->allFetched)
        return 0;
    if (d->cursorLost) {
        // The transaction ended under the cursor: start again and come back to the current row.
        d->rememberPosition();
        d->reopen(Impl::Comeback::OnlyWhenMoved);
        // After a reopen the buffer is new, so its full size is returned instead of the number of
        // added rows.
        return int(d->rows.size());
    }
    // A row being appended has to stay last, so fetched rows go in front of it. With 100 rows and
    // the new one at 100, a block of 100 lands at 100 to 199 and the new row moves to 200, along
    // with the current row.
    const bool pendingAtEnd = d->pendingRow >= 0 && d->pendingRow == d->rows.size() - 1;
    const int at = pendingAtEnd ? d->pendingRow : int(d->rows.size());
    QList<Row> block;
    while (block.size() < rows && d->cursor->next())
        block.append(d->readRow(*d->cursor));
    // A short block means the cursor is at its end. A result of exactly 200 rows in blocks of 100
    // needs a third, empty fetch to show that.
    if (block.size() < rows)
        d->allFetched = true;
    if (block.isEmpty())
        return 0;
    const int count = int(block.size());
    for (int i = 0; i < count; ++i)
        d->rows.insert(at + i, std::move(block[i]));
    if (pendingAtEnd) {
        if (d->current == d->pendingRow)
            d->current += count;
        d->pendingRow += count;
    }
    emit rowsFetched(at, at + count - 1);
    return count;
}

const QList<Column>& Dataset::fields() const
{
    return d->fields;
}

int Dataset::fieldIndex(const QString& name) const
{
    return d->fieldByName.value(name.toUpper(), -1);
}

QVariant Dataset::value(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("Bilinmeyen alan: %1").arg(field));
    return value(index);
}

QVariant Dataset::value(int field) const
{
    // Without a current row the answer is a null of the field's type, not an exception.
    if (d->current < 0)
        return QVariant(QMetaType(d->fields.value(field).type));
    return valueAt(d->current, field);
}

QVariant Dataset::valueAt(int row, int field) const
{
    // Both indexes must be in range; at() does not check them in a release build.
    return d->rows.at(row).values.at(field);
}

QByteArray Dataset::rowKey(int row) const
{
    return row >= 0 && row < d->rows.size() ? d->rows.at(row).dbKey : QByteArray();
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("Bilinmeyen alan: %1").arg(field));
    setValue(index, value);
}

void Dataset::setValue(int field, const QVariant& value)
{
    // The caller must first call edit(), insert() or append(); a value is not taken silently in
    // browse state.
    if (d->state != State::Edit && d->state != State::Insert)
        throw DbError(QStringLiteral("Veri kümesi düzenleme durumunda değil."));
    d->rows[d->current].values[field] = value;
    d->assigned.insert(field);
    emit fieldChanged(d->fields[field].name);
    emit rowChanged(d->current);
}

void Dataset::edit()
{
    d->requireOpen();
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    if (!d->editable())
        throw DbError(QStringLiteral("Veri kümesi değiştirilemez."));
    if (d->current < 0)
        throw DbError(QStringLiteral("Düzenlenecek kayıt yok."));
    // Copied before any change, for cancel() and for the key condition of the update.
    d->beforeEdit = d->rows[d->current];
    d->assigned.clear();
    d->setState(State::Edit);
}

void Dataset::insert()
{
    d->requireOpen();
    d->checkBrowse();
    if (!d->editable())
        throw DbError(QStringLiteral("Veri kümesi değiştirilemez."));
    Row row;
    for (const Column& c : d->fields)
        row.values.append(QVariant(QMetaType(c.type)));
    // The new row goes in front of the current one, or to 0 if there is none: max(-1, 0) = 0.
    const int at = std::max(d->current, 0);
    d->rows.insert(at, row);
    d->pendingRow = at;
    d->assigned.clear();
    emit rowInserted(at);
    // The number may be the same as before although the row is another, so the signal is forced.
    d->current = -2;
    d->setCurrent(at);
    d->setState(State::Insert);
}

void Dataset::append()
{
    d->requireOpen();
    d->checkBrowse();
    // This goes to the last row fetched so far and does not read the rest; fetchMore() later keeps
    // the new row behind the rows it adds.
    d->setCurrent(int(d->rows.size()) - 1);
    if (!d->editable())
        throw DbError(QStringLiteral("Veri kümesi değiştirilemez."));
    Row row;
    for (const Column& c : d->fields)
        row.values.append(QVariant(QMetaType(c.type)));
    const int at = int(d->rows.size());
    d->rows.append(row);
    d->pendingRow = at;
    d->assigned.clear();
    emit rowInserted(at);
    d->setCurrent(at);
    d->setState(State::Insert);
}

// Posts even a row nobody has changed: edit() first brings it into a state in which aboutToPost is
// emitted, and a listener can then still set values. If none does, writeUpdate() sends nothing.
void Dataset::postCurrentRow()
{
    if (state() != State::Edit && state() != State::Insert) {
        if (currentRow() < 0)
            return;
        edit();
    }
    post();
}

void Dataset::post()
{
    // Emitted before the write and while still in edit or insert state, so a listener's setValue()
    // goes into the same statement.
    if (d->state == State::Edit || d->state == State::Insert)
        emit aboutToPost();
    if (d->state == State::Edit) {
        d->writeUpdate();
        d->rereadRow(d->current);
    } else if (d->state == State::Insert) {
        d->writeInsert();
        // Cleared only after the insert succeeded. If it throws, the row is still pending and can
        // be corrected and posted again, or cancelled.
        d->pendingRow = -1;
        d->rereadRow(d->current);
    } else {
        return;
    }
    d->assigned.clear();
    d->setState(State::Browse);
    emit rowChanged(d->current);
}

void Dataset::cancel()
{
    if (d->state == State::Edit) {
        d->rows[d->current] = d->beforeEdit;
        d->assigned.clear();
        d->setState(State::Browse);
        emit rowChanged(d->current);
    } else if (d->state == State::Insert) {
        const int at = d->pendingRow;
        d->rows.removeAt(at);
        d->pendingRow = -1;
        d->assigned.clear();
        emit rowRemoved(at);
        d->current = -2;
        // The row that followed takes the place of the dropped one; at the end it is the last row,
        // and -1 when none is left.
        d->setCurrent(std::min(at, int(d->rows.size()) - 1));
        d->setState(State::Browse);
    }
}

void Dataset::remove()
{
    d->requireOpen();
    // A row not yet posted exists only in the buffer, so dropping it needs no SQL.
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    // In edit state this restores the old values, so the delete condition below uses the stored
    // key and not an edited one.
    cancel();
    if (d->current < 0)
        throw DbError(QStringLiteral("Silinecek kayıt yok."));
    if (!d->editable())
        throw DbError(QStringLiteral("Veri kümesi değiştirilemez."));
    const Row& row = d->rows[d->current];
    Query remove(
        d->transaction,
        QStringLiteral("delete from %1 where %2").arg(d->writeTable(), d->keyCondition(row, nullptr)));
    d->bindKey(remove, row);
    remove.execute();
    const int at = d->current;
    // Done only after the delete ran, so a failure leaves the row in the list.
    d->rows.removeAt(at);
    emit rowRemoved(at);
    // If the last buffered row was deleted, the next block is fetched so that the following
    // record, if there is one, becomes current.
    if (at >= d->rows.size() && !d->allFetched)
        fetchMore(d->block);
    d->current = -2;
    d->setCurrent(std::min(at, int(d->rows.size()) - 1));
}

} // namespace yt::db
