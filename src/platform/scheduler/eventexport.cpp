/*
 * Turns a list of events into the bytes of an Excel, text, HTML or XML file. All four writers walk
 * the same table from fields(), so a column added there appears in each format, in the same order.
 * exportEvents picks the writer and exportEventsToFile stores its result. Both take the list as
 * given: leaving out deleted occurrences is the work of exportedEvents, which has to be called
 * first.
 */
#include "platform/scheduler/eventexport.h"

#include "platform/report/safefile.h"
#include "platform/report/xlsworkbook.h"

#include <QStringList>
#include <QXmlStreamWriter>

namespace yt::scheduler
{
namespace
{

// `value` is a plain function pointer, so only lambdas without captures fit.
struct Field {
    QString heading;
    QString xmlName;
    QString (*value)(const SchedulerEvent&);
};

// An invalid time gives an empty cell. In the format MM is the month and mm the minutes.
QString moment(const QDateTime& at)
{
    return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

// State 2 gives "Meşgul"; a number outside the list, such as 7, is written as it is. The order
// must match EventEditor::stateNames.
QString stateName(int state)
{
    static const QStringList names{QStringLiteral("Boş"), QStringLiteral("Belirsiz"),
                                   QStringLiteral("Meşgul"), QStringLiteral("Dışarıda")};
    return names.value(state, QString::number(state));
}

// Built once, on the first call, and shared by the writers from then on.
const QList<Field>& fields()
{
    static const QList<Field> list{
        {QStringLiteral("Konu"), QStringLiteral("Subject"),
         [](const SchedulerEvent& e) { return e.caption; }},
        {QStringLiteral("Başlangıç"), QStringLiteral("Start"),
         [](const SchedulerEvent& e) { return moment(e.start); }},
        {QStringLiteral("Bitiş"), QStringLiteral("Finish"),
         [](const SchedulerEvent& e) { return moment(e.finish); }},
        {QStringLiteral("Tüm Gün"), QStringLiteral("AllDay"),
         [](const SchedulerEvent& e) {
             return e.isAllDay() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
         }},
        {QStringLiteral("Yer"), QStringLiteral("Location"),
         [](const SchedulerEvent& e) { return e.location; }},
        {QStringLiteral("Mesaj"), QStringLiteral("Message"),
         [](const SchedulerEvent& e) { return e.message; }},
        {QStringLiteral("Kaynak"), QStringLiteral("Resource"),
         [](const SchedulerEvent& e) { return e.resourceId; }},
        {QStringLiteral("Durum"), QStringLiteral("State"),
         [](const SchedulerEvent& e) { return stateName(e.state); }},
        {QStringLiteral("Renk"), QStringLiteral("LabelColor"),
         [](const SchedulerEvent& e) { return e.labelColor; }},
        {QStringLiteral("Hatırlatma"), QStringLiteral("Reminder"),
         [](const SchedulerEvent& e) {
             return e.hasReminder() ? QStringLiteral("%1 dk").arg(e.reminderMinutes) : QString();
         }},
        {QStringLiteral("Tekrar"), QStringLiteral("Recurrence"),
         [](const SchedulerEvent& e) { return QString::fromLatin1(e.recurrenceInfo); }},
    };
    return list;
}

QString eventCaption(int n)
{
    return QStringLiteral("Event %1").arg(n);
}

// XML 1.0 has no place for most control characters, even escaped.
QString xmlSafe(const QString& text)
{
    // Drops a vertical tab (0x0B), for example, but keeps tabs and line breaks. Characters stored
    // as surrogate pairs pass whole, as both halves lie above 0x20.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            out += c;
    return out;
}

// Row 0 holds the headings and column 0 the event captions, so event r stands in row r + 1, field
// c in column c + 1, and the top left cell stays empty. The sheet has 65536 rows, which leaves
// room for 65535 events, and texts over 255 characters are cut.
QByteArray excel(const QList<SchedulerEvent>& events)
{
    yt::report::XlsWorkbook book(QStringLiteral("Randevular"));
    for (int c = 0; c < fields().size(); ++c)
        book.setText(0, c + 1, fields().at(c).heading);
    for (int r = 0; r < events.size(); ++r) {
        book.setText(r + 1, 0, eventCaption(r + 1));
        for (int c = 0; c < fields().size(); ++c)
            book.setText(r + 1, c + 1, fields().at(c).value(events.at(r)));
    }
    return book.toFile();
}

QByteArray text(const QList<SchedulerEvent>& events)
{
    QString out;
    for (int r = 0; r < events.size(); ++r) {
        out += eventCaption(r + 1) + u'\n';
        for (const Field& field : fields()) {
            QString value = field.value(events.at(r));
            // Keeps each field on one line; a "\r\n" in a message becomes two spaces.
            value.replace(u'\r', u' ').replace(u'\n', u' ');
            // Both values go into one arg call, which fills the places in a single pass. With two
            // chained calls, a "%2" inside the first value would be replaced too.
            out += QStringLiteral("  %1: %2\n").arg(field.heading, value);
        }
        out += u'\n';
    }
    return out.toUtf8();
}

QByteArray html(const QList<SchedulerEvent>& events)
{
    // The empty first heading stands above the column of event captions.
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Randevular</title>\n</head>\n<body>\n<table border=\"1\">\n<tr><th></th>");
    for (const Field& field : fields())
        out += QStringLiteral("<th>%1</th>").arg(field.heading.toHtmlEscaped());
    out += QStringLiteral("</tr>\n");
    for (int r = 0; r < events.size(); ++r) {
        out += QStringLiteral("<tr><td>%1</td>").arg(eventCaption(r + 1));
        // Event texts are free text, so "<" and "&" must be escaped or they would be read as
        // markup. The caption above needs no escaping, being a fixed word and a number.
        for (const Field& field : fields())
            out += QStringLiteral("<td>%1</td>").arg(field.value(events.at(r)).toHtmlEscaped());
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out.toUtf8();
}

QByteArray xml(const QList<SchedulerEvent>& events)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Events"));
    for (int r = 0; r < events.size(); ++r) {
        w.writeStartElement(QStringLiteral("Event"));
        w.writeAttribute(QStringLiteral("Caption"), eventCaption(r + 1));
        // The writer escapes markup itself; xmlSafe only removes what escaping cannot save.
        for (const Field& field : fields())
            w.writeTextElement(field.xmlName, xmlSafe(field.value(events.at(r))));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

QString exportFilter(ExportKind kind)
{
    // Without a default branch, compilers that check enum switches can warn when a new kind is
    // left out here.
    switch (kind) {
    case ExportKind::Excel:
        return QStringLiteral("Excel dosyası (*.xls)");
    case ExportKind::Text:
        return QStringLiteral("Metin dosyası (*.txt)");
    case ExportKind::Html:
        return QStringLiteral("HTML dosyası (*.htm)");
    case ExportKind::Xml:
        return QStringLiteral("XML dosyası (*.xml)");
    }
    return {};
}

QString exportExtension(ExportKind kind)
{
    // Indexed by the number of the kind, so the order must follow ExportKind; a number outside the
    // list gives an empty string.
    static const QStringList extensions{QStringLiteral("xls"), QStringLiteral("txt"), QStringLiteral("htm"),
                                        QStringLiteral("xml")};
    return extensions.value(int(kind));
}

// Removes only the records that mark an occurrence as deleted, which are no events to show; the
// rest keep their order.
QList<SchedulerEvent> exportedEvents(const QList<SchedulerEvent>& stored)
{
    QList<SchedulerEvent> out;
    for (const SchedulerEvent& event : stored)
        if (event.type != EventType::DeletedOccurrence)
            out << event;
    return out;
}

QByteArray exportEvents(const QList<SchedulerEvent>& events, ExportKind kind)
{
    switch (kind) {
    case ExportKind::Excel:
        return excel(events);
    case ExportKind::Text:
        return text(events);
    case ExportKind::Html:
        return html(events);
    case ExportKind::Xml:
        return xml(events);
    }
    return {};
}

void exportEventsToFile(const QList<SchedulerEvent>& events, ExportKind kind, const QString& path)
{
    yt::report::SafeFileSet files;
    // The whole content is built in memory before write is called, and commit comes last.
    files.write(path, exportEvents(events, kind));
    files.commit();
}

} // namespace yt::scheduler
