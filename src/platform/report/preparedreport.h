#pragma once

#include "platform/report/reporttemplate.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <vector>

namespace yt::report
{

// A text or a picture placed on a page. Geometry in millimetres from the page's top left corner.
struct PreparedItem {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    QString objectName;
    QRectF rect;
    QString text;   // as printed
    QVariant value; // a number when the memo printed one number alone (exports keep it a number)
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    FrameSpec frame;
    QColor color = Qt::black;
    QColor fill;
    QImage image;
    bool keepAspect = true;
};

// One printed band: its place on the page and what it holds.
struct PreparedBand {
    BandType type = BandType::MasterData;
    QRectF rect;
    int row = -1; // master data: the record number from 1
    std::vector<PreparedItem> items;
};

struct PreparedPage {
    QSizeF size; // mm
    std::vector<PreparedBand> bands;
};

// The pages of a prepared report: what the preview shows, the printer prints and the exports write.
// It is saved as a "Rapor dosyasi (*.frp)", a file of this program that "Dosya Aç" reopens.
class PreparedReport
{
public:
    QString title;
    std::vector<PreparedPage> pages;

    bool isEmpty() const { return pages.empty(); }
    int pageCount() const { return int(pages.size()); }

    // Writes to a temporary file and renames it over path; throws ReportError.
    void save(const QString& path) const;
    // Throws ReportError when the file is not a prepared report of this program.
    static PreparedReport load(const QString& path);

    QByteArray toBytes() const;
    static PreparedReport fromBytes(const QByteArray& bytes); // throws ReportError
};

} // namespace yt::report
