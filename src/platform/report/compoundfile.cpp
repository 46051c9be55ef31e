/*
 * Builds the whole file in memory. The stream is padded to full sectors, the allocation tables are
 * sized, and then header, stream, directory, FAT and DIFAT are joined. Sector numbers count from 0
 * just after the header, and the header, FAT and DIFAT all refer to them, so the order of the
 * final concatenation must match the order in which the numbers were given out.
 */
#include "platform/report/compoundfile.h"

#include <QtEndian>

#include <vector>

namespace yt::report
{

namespace
{

constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
constexpr int kMiniCutoff = 4096;
constexpr int kHeaderDifat = 109;
constexpr int kIdsPerSector = kSector / 4;

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        // The name field is 64 bytes, so 31 units leave room for the terminator. The stored length
        // is in bytes and counts the terminator: "Root Entry" has 10 units and gives 22.
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            put16(e, i * 2, n[i].unicode());
        put16(e, 64, quint16((n.size() + 1) * 2));
    }
    e[66] = char(type);
    e[67] = char(1); // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream)
{
    if (stream.size() < kMiniCutoff)
        stream.append(QByteArray(kMiniCutoff - stream.size(), '\0'));
    // Taken after padding to the cutoff but before padding to a sector: 100 bytes are recorded as
    // 4096, while 5000 stay 5000 although they fill 5120 bytes, or 10 sectors.
    const quint32 streamSize = quint32(stream.size());
    if (stream.size() % kSector)
        stream.append(QByteArray(kSector - stream.size() % kSector, '\0'));
    const int streamSectors = int(stream.size() / kSector);

    // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors.
    int fatSectors = 1;
    int difatSectors = 0;
    // The FAT also lists its own sectors and those of the DIFAT, so adding one can call for
    // another; the counts are recomputed until they hold. With 127 stream sectors the first total
    // is 129, which needs 2 FAT sectors; the next total, 130, still needs 2.
    for (;;) {
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        const int needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        // The header lists 109 FAT sectors, and each DIFAT sector 127 more, its last slot being
        // the link to the next. So 110 FAT sectors need one DIFAT sector and 237 need two.
        const int needDifat =
            needFat > kHeaderDifat ? (needFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 dirSector = quint32(streamSectors);
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + quint32(fatSectors);

    // Entries past the last sector in use keep the free mark.
    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFreeSector);
    // Each entry names the sector that follows it in the stream; the last one ends the chain.
    for (int i = 0; i < streamSectors; ++i)
        fat[size_t(i)] = i + 1 < streamSectors ? quint32(i + 1) : kEndOfChain;
    fat[dirSector] = kEndOfChain;
    for (int i = 0; i < fatSectors; ++i)
        fat[firstFat + quint32(i)] = kFatSector;
    for (int i = 0; i < difatSectors; ++i)
        fat[firstDifat + quint32(i)] = kDifatSector;

    QByteArray header(kSector, '\0');
    const uchar signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = char(signature[i]);
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version 3
    put16(header, 28, 0xFFFE); // little endian
    put16(header, 30, 9);      // 512-byte sectors
    put16(header, 32, 6);      // 64-byte mini sectors
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, dirSector);
    put32(header, 56, kMiniCutoff);
    put32(header, 60, kEndOfChain); // no mini FAT
    put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? firstFat + quint32(i) : kFreeSector);

    QByteArray directory;
    // Child 1 is the position of the stream's entry in this directory. The root has no start
    // sector because there is no mini stream.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
    // Two empty entries fill the directory up to one sector, 4 × 128 = 512 bytes.
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);

    QByteArray fatBytes(fatSectors * kSector, '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes, int(i * 4), fat[i]);

    QByteArray difatBytes(difatSectors * kSector, '\0');
    for (int s = 0; s < difatSectors; ++s) {
        for (int i = 0; i < kIdsPerSector - 1; ++i) {
            // Continues where the header's list stops: the first slot of the second DIFAT sector
            // is index 109 + 127 = 236.
            const int fatIndex = kHeaderDifat + s * (kIdsPerSector - 1) + i;
            put32(difatBytes, s * kSector + i * 4,
                  fatIndex < fatSectors ? firstFat + quint32(fatIndex) : kFreeSector);
        }
        put32(difatBytes, s * kSector + (kIdsPerSector - 1) * 4,
              s + 1 < difatSectors ? firstDifat + quint32(s + 1) : kEndOfChain);
    }

    return header + stream + directory + fatBytes + difatBytes;
}

} // namespace yt::report
