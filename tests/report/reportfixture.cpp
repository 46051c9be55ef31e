/*
 * Sets up small in-memory tables under the names report templates use, prepares a template against
 * them at a fixed time and picks the texts out of the finished pages. Tests add passage rows
 * first, then prepare.
 */
#include "reportfixture.h"

#include "platform/report/reportengine.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

using namespace yt::report;

// Column order matters: addRow() takes its values by position.
ReportFixture::ReportFixture()
    : koop({"UNVANI", "LOGO", "BLGLKODU"}), resim({"RESIM", "ADI", "SOYADI"}),
      passages({"SIRAKOD", "TARIH", "GELISSAAT", "ILGILIKISIAD", "SIRKETI", "DEPARTMAN", "BOLUMADI", "GRUBU",
                "BANKAAD", "FIYAT", "YUKLENEN", "HARCANAN", "KALAN"})
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    // The picture is drawn and encoded in memory, so the row holds the bytes of a BMP file and no
    // image file is needed.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    koop.addRow({QStringLiteral("Çağlayan İşletme Yemekhanesi A.Ş."), bmp, 0});
    resim.addRow({QVariant(), QStringLiteral("Ayşe"), QStringLiteral("Güneşoğlu")});
    // The registry gets the addresses of members, so a copied fixture would still point at the
    // tables of the first.
    sources.add("dm.IBKOOP", &koop);
    sources.add("IBRESIM", &resim);
    sources.add("qsorgu", &passages);
}

// Row n is timed n minutes after noon. The money adds up: a price of 12.5 gives 112.5 spent and
// 387.5 left of 500.
void ReportFixture::addPassage(const QString& company, const QString& name, double price)
{
    const int n = passages.rowCount() + 1;
    passages.addRow({n, QDate(2024, 3, 15), QTime(12, 0).addSecs(n * 60), name, company,
                     QStringLiteral("Üretim"), QStringLiteral("Döküm"), QStringLiteral("Vardiya Ş"),
                     QStringLiteral("Öğle Yemeği"), price, 500.0, 100.0 + price, 400.0 - price});
}

// {2, 3, 1} gives Şirket A rows 1 and 2, B rows 3 to 5 and C row 6. A zero skips its letter.
void ReportFixture::addGroupedPassages(const QList<int>& counts)
{
    int row = 0;
    for (int c = 0; c < counts.size(); ++c)
        for (int i = 0; i < counts[c]; ++i) {
            ++row;
            addPassage(QStringLiteral("Şirket %1").arg(QChar(u'A' + c)), QStringLiteral("Kişi %1").arg(row),
                       row);
        }
}

QString ReportFixture::reportsDir()
{
    return qEnvironmentVariable("YT_SOURCE_DIR") + QStringLiteral("/reports");
}

PreparedReport ReportFixture::prepare(const ReportTemplate& report) const
{
    ReportEngine engine(report, sources);
    engine.setNow(fixedNow());
    return engine.prepare();
}

PreparedReport ReportFixture::prepareText(const QString& templateText) const
{
    return prepare(ReportTemplate::fromText(templateText, QStringLiteral("deneme.rapor")));
}

QStringList ReportFixture::textsOf(const PreparedReport& report, const QString& objectName)
{
    QStringList out;
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                if (item.objectName == objectName)
                    out << item.text;
    return out;
}

// Unlike textsOf(), leaves out items that are not text.
QStringList ReportFixture::allTexts(const PreparedReport& report)
{
    QStringList out;
    for (const PreparedPage& page : report.pages)
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                if (item.kind == PreparedItem::Kind::Text)
                    out << item.text;
    return out;
}

// Empty if neither place has it.
QString ReportFixture::python()
{
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                             : QStandardPaths::findExecutable("python3");
}
