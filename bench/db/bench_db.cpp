// Cost of the data-access layer against the bare Firebird OO API, in one run on one embedded file:
// an indexed single-row lookup, and a one-row insert with its commit (forced writes on, the
// database's default). Prints figures; asserts nothing about time.

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

using namespace yt::db;

namespace
{

// With 20,000 lookups over 5,000 rows, i % tableRows walks the table four times in a round, so
// later passes meet pages already in the cache.
constexpr int tableRows = 5000;
constexpr int lookups = 20000;
constexpr int inserts = 400;
constexpr int rounds = 3;
constexpr int passageRows = 1000000;

// The index on KARTNO is what makes the lookups indexed. ISLEM has none, so the insert figures
// carry no index upkeep. Keep the text in ASCII, because main converts it with fromLatin1.
const char* const ddl = R"(
create table KART (SIRA integer not null, KARTNO varchar(20), ADI varchar(40), SOYADI varchar(40),
                   TUTAR double precision);
create index KART_KARTNO on KART (KARTNO);
create table ISLEM (SIRAKOD integer, KARTNO varchar(20), ADI varchar(100), TUTAR double precision);
)";

// Row 0 gets "100000" and row 4999 gets "104999". fill, the lookups and the inserters share this
// function, so the keys match the stored rows and both paths pay the same price for building them.
QString cardNumber(int i)
{
    return QStringLiteral("%1").arg(100000 + i);
}

// ---- the bare OO API, as a careful hand-written caller would use it ------------------------------

struct Bare {
    // Owns the status object and one attachment. raw is declared before status because the wrapper
    // is built around it. The wrapper records errors instead of throwing them, so a failure
    // surfaces only where check() is called.
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::IStatus* raw = master->getStatus();
    Firebird::CheckStatusWrapper status{raw};
    Firebird::IAttachment* attachment = nullptr;

    ~Bare()
    {
        // The detach comes before the dispose because it still reports into the status that raw
        // backs. Anything that uses this attachment, such as BareInserter, must be gone by then.
        if (attachment)
            attachment->detach(&status);
        raw->dispose();
    }

    // Turns a recorded error into an exception whose text begins with the step's name. Warnings
    // pass, since the error bit alone is tested. Call it right after the call in question: the
    // next interface call that takes the status clears the old result.
    void check(const char* what)
    {
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) {
            char text[1024];
            master->getUtilInterface()->formatStatus(text, sizeof text, &status);
            throw std::runtime_error(std::string(what) + ": " + text);
        }
    }

    void attach(const QByteArray& path)
    {
        // The null buffer and zero length start an empty parameter block, which the three inserts
        // then fill.
        Firebird::IXpbBuilder* dpb =
            master->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_password, "bench");
        // With this connection character set text travels as single bytes, so the length prefixes
        // written elsewhere count one byte per character.
        dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1254");
        attachment = master->getDispatcher()->attachDatabase(
            &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        // dispose takes no status, so the outcome of attachDatabase is still there for the check
        // that follows, and the builder is released even when attaching failed.
        dpb->dispose();
        check("attach");
    }

    // The caller owns the returned transaction and ends it with commit, which also releases the
    // interface.
    Firebird::ITransaction* start()
    {
        // Read committed with record versions reads the latest committed version of a row without
        // being blocked by an uncommitted one. With nowait a lock conflict fails at once instead
        // of adding waiting time to the figures.
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
        Firebird::ITransaction* tra = attachment->startTransaction(&status, sizeof tpb, tpb);
        check("start");
        return tra;
    }
};

// Input message of one VARCHAR(20) parameter; output read straight from the buffer.
double bareLookups(Bare& bare)
{
    // One transaction serves the whole run, and both its start and its commit lie outside the
    // timed stretch, as does the prepare.
    Firebird::ITransaction* tra = bare.start();
    // Length 0 tells the API that the SQL text ends at its null character. Prefetching the
    // metadata lets the two calls below answer from what prepare already brought.
    Firebird::IStatement* stmt =
        bare.attachment->prepare(&bare.status, tra, 0, "select SIRA, ADI, TUTAR from KART where KARTNO = ?",
                                 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    bare.check("prepare");
    Firebird::IMessageMetadata* in = stmt->getInputMetadata(&bare.status);
    Firebird::IMessageMetadata* out = stmt->getOutputMetadata(&bare.status);
    // The message sizes and offsets come from the statement's metadata, so the code doesn't depend
    // on how the fields are padded.
    std::vector<unsigned char> inBuf(in->getMessageLength(&bare.status));
    std::vector<unsigned char> outBuf(out->getMessageLength(&bare.status));
    const unsigned inOffset = in->getOffset(&bare.status, 0);
    const unsigned inNull = in->getNullOffset(&bare.status, 0);
    const unsigned siraOffset = out->getOffset(&bare.status, 0);
    // Keeps the fetched values in use and shows whether rows came back. SIRA runs from 1 to 5000,
    // so one walk of the table adds 12,502,500 and a full run of four adds 50,010,000; zero means
    // nothing was found.
    long checksum = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lookups; ++i) {
        const QByteArray key = cardNumber(i % tableRows).toLatin1();
        // The null indicator is two bytes wide, and zero means the parameter has a value.
        std::memset(inBuf.data() + inNull, 0, 2);
        const auto length = static_cast<unsigned short>(key.size());
        // A VARCHAR in a message is a two-byte length followed by the characters: for "100007" the
        // length is 6 and six bytes follow. memcpy avoids assuming that the byte buffer is aligned
        // for the type.
        std::memcpy(inBuf.data() + inOffset, &length, 2);
        std::memcpy(inBuf.data() + inOffset + 2, key.constData(), length);
        // The statement stays prepared and a new cursor is opened for each key, the same work a
        // reused Query is measured on.
        Firebird::IResultSet* rs = stmt->openCursor(&bare.status, tra, in, inBuf.data(), out, 0);
        bare.check("open");
        while (rs->fetchNext(&bare.status, outBuf.data()) == Firebird::IStatus::RESULT_OK) {
            int sira;
            // SIRA alone is decoded. ADI and TUTAR still arrive in outBuf, so their transfer is
            // part of the figure.
            std::memcpy(&sira, outBuf.data() + siraOffset, 4);
            checksum += sira;
        }
        // The statement can have one open cursor at a time, so this one must be closed before the
        // next openCursor.
        rs->close(&bare.status);
        bare.check("fetch");
    }
    // Nanoseconds become microseconds and are then shared out over the lookups. This is read
    // before the clean-up below, which therefore costs the figure nothing.
    const double us = double(timer.nsecsElapsed()) / 1000.0 / lookups;
    in->release();
    out->release();
    stmt->free(&bare.status);
    tra->commit(&bare.status);
    if (checksum == 0)
        std::puts("(no rows found)");
    return us;
}

// One-row inserts, each in its own committed transaction.
class BareInserter
{
public:
    // Prepares once in a short transaction of its own. A prepared statement outlives the
    // transaction it was prepared in, so insert() can run it under a new one each time.
    explicit BareInserter(Bare& bare) : bare_(bare)
    {
        Firebird::ITransaction* tra = bare.start();
        stmt_ = bare.attachment->prepare(
            &bare.status, tra, 0, "insert into ISLEM (SIRAKOD, KARTNO, ADI, TUTAR) values (?, ?, ?, ?)", 3,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        bare.check("prepare");
        tra->commit(&bare.status);
        in_ = stmt_->getInputMetadata(&bare.status);
        buf_.assign(in_->getMessageLength(&bare.status), 0);
        // Index i follows the order of the question marks: 0 is SIRAKOD, 1 KARTNO, 2 ADI and 3
        // TUTAR. insert() relies on this order.
        for (unsigned i = 0; i < 4; ++i) {
            off_[i] = in_->getOffset(&bare.status, i);
            nul_[i] = in_->getNullOffset(&bare.status, i);
        }
    }
    // Uses the status of the Bare it was given, so that object must outlive this one.
    ~BareInserter()
    {
        in_->release();
        stmt_->free(&bare_.status);
    }

    // Starts, executes and commits in one call, so the caller's timer covers the forced write of
    // the commit as well.
    void insert(int key, int i)
    {
        Firebird::ITransaction* tra = bare_.start();
        const QByteArray card = cardNumber(i).toLatin1();
        const QByteArray name = QByteArrayLiteral("Bench Name");
        const double amount = 12.5;
        for (unsigned n : nul_)
            std::memset(buf_.data() + n, 0, 2);
        // The copies of 4 and 8 bytes match the INTEGER and DOUBLE PRECISION columns behind these
        // parameters. A change of column type in ddl must be followed here.
        std::memcpy(buf_.data() + off_[0], &key, 4);
        putText(off_[1], card);
        putText(off_[2], name);
        std::memcpy(buf_.data() + off_[3], &amount, 8);
        // The two null pointers stand for the output message, which this insert doesn't have.
        stmt_->execute(&bare_.status, tra, in_, buf_.data(), nullptr, nullptr);
        bare_.check("insert");
        tra->commit(&bare_.status);
        bare_.check("commit");
    }

private:
    // Writes the length prefix and the characters with no terminator. The text must fit the
    // column's declared length, as nothing here checks it; the six-digit cards and the ten-byte
    // name do.
    void putText(unsigned at, const QByteArray& text)
    {
        const auto length = static_cast<unsigned short>(text.size());
        std::memcpy(buf_.data() + at, &length, 2);
        std::memcpy(buf_.data() + at + 2, text.constData(), length);
    }

    Bare& bare_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IMessageMetadata* in_ = nullptr;
    std::vector<unsigned char> buf_;
    unsigned off_[4] = {};
    unsigned nul_[4] = {};
};

// ---- the same through the layer -------------------------------------------------------------

double layerLookups(Database& db, bool freshQueryEachTime)
{
    // Declared before the queries, so they are destroyed while their transaction still exists.
    Transaction tr(db);
    const QString sql = QStringLiteral("select SIRA, ADI, TUTAR from KART where KARTNO = :KARTNO");
    // Built before the timer starts in both modes, so the reused query's construction isn't in its
    // figure.
    Query kept(tr, sql);
    long checksum = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lookups; ++i) {
        std::unique_ptr<Query> fresh;
        // In this mode construction and destruction both fall inside the timed loop, which puts
        // the price of not keeping a Query into the result.
        if (freshQueryEachTime)
            fresh = std::make_unique<Query>(tr, sql);
        Query& q = freshQueryEachTime ? *fresh : kept;
        q.bindValue(QStringLiteral("KARTNO"), cardNumber(i % tableRows));
        q.execute();
        while (q.next())
            checksum += q.value(0).toInt();
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / lookups;
    if (checksum == 0)
        std::puts("(no rows found)");
    return us;
}

class LayerInserter
{
public:
    explicit LayerInserter(Database& db)
        : tr_(db),
          insert_(tr_,
                  QStringLiteral("insert into ISLEM (SIRAKOD, KARTNO, ADI, TUTAR) values (:S, :K, :A, :T)"))
    {
        // Ends the transaction used while constructing, as BareInserter does after its prepare, so
        // the first timed insert starts from the same point on both sides.
        tr_.commit();
    }

    // No start is called here: the same Transaction and Query go on being used after each commit.
    void insert(int key, int i)
    {
        insert_.bindValue(QStringLiteral("S"), key);
        insert_.bindValue(QStringLiteral("K"), cardNumber(i));
        insert_.bindValue(QStringLiteral("A"), QStringLiteral("Bench Name"));
        insert_.bindValue(QStringLiteral("T"), 12.5);
        insert_.execute();
        tr_.commit();
    }

private:
    // Must stay above insert_, which is constructed from it and has to be destroyed first.
    Transaction tr_;
    Query insert_;
};

// Alternates the two paths row by row, so that the disk's and the machine's ups and downs fall on
// both alike; returns the mean microseconds of each.
std::pair<double, double> insertsAndCommits(Database& db, Bare& bare)
{
    // Both inserters are built before timing begins, which keeps their preparation out of the
    // means.
    LayerInserter layer(db);
    BareInserter raw(bare);
    qint64 layerNs = 0;
    qint64 bareNs = 0;
    QElapsedTimer timer;
    for (int i = 0; i < inserts; ++i) {
        timer.start();
        // The two key ranges, from 2,000,000 and from 3,000,000, keep the rows of the two paths
        // apart in the one table.
        layer.insert(2000000 + i, i);
        layerNs += timer.nsecsElapsed();
        timer.start();
        raw.insert(3000000 + i, i);
        bareNs += timer.nsecsElapsed();
    }
    return {double(layerNs) / 1000.0 / inserts, double(bareNs) / 1000.0 / inserts};
}

void fill(Database& db)
{
    // All rows go into one transaction, so filling costs a single commit instead of 5,000.
    Transaction tr(db);
    Query insert(tr, QStringLiteral(
                         "insert into KART (SIRA, KARTNO, ADI, SOYADI, TUTAR) values (:S, :K, :A, :B, :T)"));
    for (int i = 0; i < tableRows; ++i) {
        // SIRA starts at 1 although i starts at 0, which is what lets the lookups read a zero
        // checksum as no rows found.
        insert.bindValue(QStringLiteral("S"), i + 1);
        insert.bindValue(QStringLiteral("K"), cardNumber(i));
        insert.bindValue(QStringLiteral("A"), QStringLiteral("AYŞE %1").arg(i));
        insert.bindValue(QStringLiteral("B"), QStringLiteral("GÜLEÇ"));
        insert.bindValue(QStringLiteral("T"), i * 1.5);
        insert.execute();
    }
    tr.commit();
}

// A grid over a large passage table: the dataset and its model open with the first block only.
void largeTableOpen(Database& db)
{
    QElapsedTimer timer;
    timer.start();
    // The block runs inside the engine, so a million rows need no call per row. SET TERM changes
    // the terminator to ^ so that the semicolons inside the block don't end the statement early.
    runScript(db, QStringLiteral(
                      "SET TERM ^ ;\n"
                      "execute block as declare i integer = 0; begin\n"
                      "  while (i < %1) do begin\n"
                      "    insert into ISLEM (SIRAKOD, KARTNO, ADI, TUTAR) values (:i, :i, 'GEÇİŞ', 1.5);\n"
                      "    i = i + 1;\n"
                      "  end\n"
                      "end^\n"
                      "SET TERM ; ^\n")
                      .arg(passageRows));
    const double fillSeconds = double(timer.nsecsElapsed()) / 1e9;
    Transaction tr(db);
    Dataset islem(tr);
    islem.setTable(QStringLiteral("ISLEM"));
    // Filling and starting the transaction are left out: this restart limits openMs to opening the
    // dataset and building the model. The row count is read after the clock.
    timer.restart();
    islem.open();
    DatasetModel model(&islem);
    const double openMs = double(timer.nsecsElapsed()) / 1e6;
    const int shown = model.rowCount();
    timer.restart();
    // Stops at 50 blocks or as soon as the model has no more to fetch, whichever comes first. The
    // empty index is the root of the model.
    for (int i = 0; i < 50 && model.canFetchMore({}); ++i)
        model.fetchMore({});
    const double scrollMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%d passage rows (filled in %.1f s): dataset+model open %.1f ms showing %d rows; "
                "50 more blocks %.1f ms (%d rows)\n",
                passageRows, fillSeconds, openMs, shown, scrollMs, model.rowCount());
}

void row(const char* what, double layer, double bare)
{
    // The ratio is layer over bare: 12 us against 10 us prints 1.20, so a figure above 1 is the
    // layer's extra cost.
    std::printf("%-52s layer %9.1f us   bare %9.1f us   ratio %.2f\n", what, layer, bare, layer / bare);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared outside the try block, so the directory is removed after the connections inside
    // have been destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    try {
        {
            // The inner scope ends the creating connection before the file is opened again, so the
            // measurements start on a fresh one.
            Database db;
            db.create({path, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
            runScript(db, QString::fromLatin1(ddl));
            fill(db);
        }
        Database db;
        db.open({path, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
        Bare bare;
        // A second attachment to the same file in the same process. It finds the rows because fill
        // has committed them.
        bare.attach(path.toLocal8Bit());

        std::printf("embedded file, %d card rows, %d lookups, %d insert+commit (forced writes on)\n",
                    tableRows, lookups, inserts);
        // Warm both paths once, then measure them in alternating rounds and keep each one's best
        // round, so that a busy machine weighs on both alike.
        layerLookups(db, false);
        bareLookups(bare);
        // Starts above any real time, so the first round always replaces it.
        double bareLookup = 1e300, layerLookup = 1e300, layerFresh = 1e300;
        for (int round = 0; round < rounds; ++round) {
            bareLookup = std::min(bareLookup, bareLookups(bare));
            layerLookup = std::min(layerLookup, layerLookups(db, false));
            layerFresh = std::min(layerFresh, layerLookups(db, true));
        }
        std::printf("lookups: best of %d rounds\n", rounds);
        row("indexed single-row lookup (one Query)", layerLookup, bareLookup);
        row("indexed single-row lookup (new Query each)", layerFresh, bareLookup);
        // Runs before largeTableOpen, so these inserts meet an ISLEM table without the million
        // passages.
        const auto [layerInsert, bareInsert] = insertsAndCommits(db, bare);
        row("one-row insert and commit (row by row alternating)", layerInsert, bareInsert);
        largeTableOpen(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
