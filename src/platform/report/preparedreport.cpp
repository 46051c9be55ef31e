/*
 * Turns a prepared report into a binary stream and back. The stream holds bare values without
 * names, so toBytes and fromBytes must handle the same fields in the same order and with the same
 * integer widths. Pages, bands and items are nested, each list preceded by its count. Input that
 * cannot be read as such a stream is refused with a ReportError, and save and load put files
 * around the two functions.
 */
#include "platform/report/preparedreport.h"

#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

namespace yt::report
{

namespace
{

constexpr quint32 kMagic = 0x59545250; // "YTRP"
// fromBytes accepts exactly this number, so a changed field order or a new field needs a new one,
// and files with the old number are then refused unless they get a reader of their own.
constexpr quint32 kVersion = 1;
constexpr qint32 kMaxCount = 10'000'000;

// Must stay in step with readFont, as writeFrame must with readFrame.
void writeFont(QDataStream& out, const FontSpec& f)
{
    out << f.family << f.pointSize << f.bold << f.italic << f.underline;
}

void readFont(QDataStream& in, FontSpec& f)
{
    in >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline;
}

void writeFrame(QDataStream& out, const FrameSpec& f)
{
    out << f.left << f.top << f.right << f.bottom << f.width;
}

void readFrame(QDataStream& in, FrameSpec& f)
{
    in >> f.left >> f.top >> f.right >> f.bottom >> f.width;
}

// Reads the length of a list and checks it before a loop relies on it. A negative or huge number,
// or a stream that has already run out, ends the reading here.
qint32 readCount(QDataStream& in)
{
    qint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok || n < 0 || n > kMaxCount)
        throw ReportError(QStringLiteral("Rapor dosyası bozuk"));
    return n;
}

} // namespace

QByteArray PreparedReport::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how Qt encodes its own types such as QVariant, QColor and QImage. Without it a newer
    // Qt could write another encoding under the same kVersion; the reader sets the same value.
    out.setVersion(QDataStream::Qt_6_4);
    // Sizes are cast to qint32 because size_t has no fixed width across platforms, and readCount
    // expects exactly 32 bits.
    out << kMagic << kVersion << title << qint32(pages.size());
    for (const PreparedPage& page : pages) {
        out << page.size << qint32(page.bands.size());
        for (const PreparedBand& band : page.bands) {
            out << qint32(band.type) << band.rect << qint32(band.row) << qint32(band.items.size());
            for (const PreparedItem& item : band.items) {
                out << qint32(item.kind) << item.objectName << item.rect << item.text << item.value;
                writeFont(out, item.font);
                out << qint32(item.alignment) << item.wordWrap;
                writeFrame(out, item.frame);
                out << item.color << item.fill << item.keepAspect << item.image;
            }
        }
    }
    return bytes;
}

PreparedReport PreparedReport::fromBytes(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    // Comes before any other field is read. Input too short for the header leaves zeros in these
    // variables and is refused here as well.
    if (magic != kMagic || version != kVersion)
        throw ReportError(QStringLiteral("Bu dosya bu programın bir rapor dosyası değil"));
    PreparedReport report;
    in >> report.title;
    const qint32 pageCount = readCount(in);
    for (qint32 p = 0; p < pageCount; ++p) {
        PreparedPage page;
        in >> page.size;
        const qint32 bandCount = readCount(in);
        for (qint32 b = 0; b < bandCount; ++b) {
            PreparedBand band;
            qint32 type = 0;
            qint32 row = 0;
            in >> type >> band.rect >> row;
            // The number is checked before the cast, with MasterFooter as the highest value
            // accepted. A band type added behind it in the enum would be refused until this bound
            // moves.
            if (type < 0 || type > qint32(BandType::MasterFooter))
                throw ReportError(QStringLiteral("Rapor dosyası bozuk"));
            band.type = BandType(type);
            band.row = row;
            const qint32 itemCount = readCount(in);
            for (qint32 i = 0; i < itemCount; ++i) {
                PreparedItem item;
                qint32 kind = 0;
                qint32 alignment = 0;
                in >> kind >> item.objectName >> item.rect >> item.text >> item.value;
                readFont(in, item.font);
                in >> alignment >> item.wordWrap;
                readFrame(in, item.frame);
                in >> item.color >> item.fill >> item.keepAspect >> item.image;
                // Any number other than that of Picture is read as Text.
                item.kind = kind == qint32(PreparedItem::Kind::Picture) ? PreparedItem::Kind::Picture
                                                                        : PreparedItem::Kind::Text;
                item.alignment = Qt::Alignment(alignment);
                band.items.push_back(std::move(item));
            }
            page.bands.push_back(std::move(band));
        }
        report.pages.push_back(std::move(page));
    }
    // Reading past the end does not throw but sets a status that stays set. The counts check it on
    // the way, and this check catches a stream that ends within the last items, after the last
    // count.
    if (in.status() != QDataStream::Ok)
        throw ReportError(QStringLiteral("Rapor dosyası bozuk"));
    return report;
}

void PreparedReport::save(const QString& path) const
{
    SafeFileSet files;
    files.write(path, toBytes());
    files.commit();
}

// An unopened file is reported with its path and the system's reason; a file with the wrong
// content fails in fromBytes.
PreparedReport PreparedReport::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, file.errorString()));
    return fromBytes(file.readAll());
}

} // namespace yt::report
