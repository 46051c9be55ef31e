#include "platform/report/safefile.h"

#include "platform/report/reporterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace yt::report
{

void ensureWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw ReportError(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(folder)));
    if (!info.isWritable())
        throw ReportError(QStringLiteral("Klasöre yazılamıyor: %1").arg(QDir::toNativeSeparators(folder)));
}

SafeFileSet::~SafeFileSet()
{
    if (!m_committed)
        for (const auto& [temporary, target] : m_files)
            QFile::remove(temporary);
}

int SafeFileSet::removeLeftovers(const QString& folder)
{
    // The names temporaryFor() gives: ".<target name>.<8 hex digits>.part".
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.part$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    return removed;
}

QString SafeFileSet::temporaryFor(const QString& path)
{
    const QFileInfo info(path);
    ensureWritableFolder(info.absolutePath());
    // Staying in the target's folder lets the rename work without crossing file systems. The
    // random number is padded to eight hex digits, as in ".liste.xls.00001a2b.part".
    const QString temporary =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() +
        QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // Recorded before the file exists, so the destructor also removes what a failed write leaves
    // behind.
    m_files.emplace_back(temporary, info.absoluteFilePath());
    return temporary;
}

void SafeFileSet::write(const QString& path, const QByteArray& bytes)
{
    const QString temporary = temporaryFor(path);
    QFile file(temporary);
    // QFile buffers its output, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw ReportError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    file.close();
}

void SafeFileSet::commit()
{
    // All targets are checked before the first rename, so a folder in the way stops the commit
    // while no target has been replaced.
    for (const auto& [temporary, target] : m_files)
        if (QFileInfo(target).isDir())
            throw ReportError(QStringLiteral("Dosya yazılamadı, bu adda bir klasör var: %1")
                                  .arg(QDir::toNativeSeparators(target)));
    for (const auto& [temporary, target] : m_files) {
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
            throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(target)));
    }
    // Set only after the last rename; if one throws, the destructor still removes the remaining
    // temporaries.
    m_committed = true;
}

QStringList SafeFileSet::targets() const
{
    QStringList out;
    for (const auto& file : m_files)
        out << file.second;
    return out;
}

} // namespace yt::report
