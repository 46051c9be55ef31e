/*
 * Finds and loads report templates, and lets code change their memos before the report is laid
 * out. Loading goes from a relative path to the reports folder, then to the file's text and the
 * parser. The memo setters keep an object's text, its compiled form and its line table in step,
 * because printing and error positions depend on them agreeing.
 */
#include "platform/report/reporttemplate.h"

#include "platform/report/reporterror.h"
#include "platform/report/templateparser.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace yt::report
{

QFont FontSpec::toFont() const
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

SourceLocation ReportObject::locate(int offset) const
{
    SourceLocation at = location;
    for (const TextLine& line : textLines) {
        if (line.offset > offset)
            break;
        at = line.at;
        at.column += offset - line.offset;
    }
    return at;
}

bool Band::grows() const
{
    return std::any_of(objects.begin(), objects.end(),
                       [](const ReportObject& o) { return o.grow || o.shrink || o.stretch; });
}

ReportTemplate ReportTemplate::fromFile(const QString& path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapor şablonu okunamadı: %1 (%2)").arg(path, file.errorString()));
    return fromText(QString::fromUtf8(file.readAll()), name, QFileInfo(path).absolutePath());
}

QString ReportTemplate::reportsFolder()
{
    // The environment variable wins without a check that the folder exists; the two folders near
    // the program count only if they are there.
    const QString fromEnvironment = qEnvironmentVariable("YT_REPORTS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {programDir + QStringLiteral("/reports"), programDir + QStringLiteral("/../reports")})
        if (QFileInfo(candidate).isDir())
            return QFileInfo(candidate).absoluteFilePath();
    return QStringLiteral(YT_SOURCE_REPORTS_DIR);
}

ReportTemplate ReportTemplate::load(const QString& relativePath)
{
    return fromFile(reportsFolder() + u'/' + relativePath);
}

ReportTemplate ReportTemplate::fromText(const QString& text, const QString& name, const QString& baseDir)
{
    return TemplateParser(text, name, baseDir).parse();
}

// Case is ignored and the first match in band order wins. The pointer goes stale when the bands or
// their objects are reallocated.
ReportObject* ReportTemplate::findObject(const QString& objectName)
{
    for (Band& band : bands)
        for (ReportObject& object : band.objects)
            if (object.name.compare(objectName, Qt::CaseInsensitive) == 0)
                return &object;
    return nullptr;
}

const ReportObject* ReportTemplate::findObject(const QString& objectName) const
{
    // The cast only shares the search, which changes nothing, and the result is const again.
    return const_cast<ReportTemplate*>(this)->findObject(objectName);
}

void ReportTemplate::setMemoText(const QString& memoName, const QString& text)
{
    ReportObject* memo = findObject(memoName);
    if (!memo || memo->kind != ReportObject::Kind::Memo)
        throw ReportError(QStringLiteral("Rapor şablonu %1: %2 adlı metin nesnesi yok").arg(name, memoName));
    try {
        // Compiled before the text is stored, so a text that fails leaves the memo's old text in
        // place.
        memo->compiled = CompiledText::compile(text);
    } catch (const ExpressionError& e) {
        throw ReportError(QStringLiteral("Rapor şablonu %1, %2: verilen metinde %3. karakterde %4")
                              .arg(name, memoName)
                              .arg(e.offset + 1)
                              .arg(e.message));
    }
    memo->text = text;
    // The old lines map offsets of the replaced text; once cleared, locate() falls back to the
    // object's location.
    memo->textLines.clear();
}

void ReportTemplate::setMemoValue(const QString& memoName, const QVariant& value)
{
    ReportObject* memo = findObject(memoName);
    if (!memo || memo->kind != ReportObject::Kind::Memo)
        throw ReportError(QStringLiteral("Rapor şablonu %1: %2 adlı metin nesnesi yok").arg(name, memoName));
    memo->compiled = CompiledText::ofValue(value);
    // Plain text for memoText(), without the memo's display format.
    memo->text = value.toString();
    memo->textLines.clear();
}

QString ReportTemplate::memoText(const QString& memoName) const
{
    const ReportObject* memo = findObject(memoName);
    // An unknown name gives an empty string here, while the setters throw.
    return memo ? memo->text : QString();
}

QString ReportTemplate::describe(const QString& objectName, SourceLocation at, const QString& message) const
{
    QString where = name;
    if (!objectName.isEmpty())
        where += QStringLiteral(", ") + objectName;
    if (at.line > 0)
        where += QStringLiteral(", satır %1 sütun %2").arg(at.line).arg(at.column);
    return QStringLiteral("Rapor şablonu %1: %2").arg(where, message);
}

} // namespace yt::report
