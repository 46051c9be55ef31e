#pragma once

#include "platform/report/reporttemplate.h"

#include <QString>
#include <QStringList>

namespace yt::report
{

// Reads the text form of a template (README.md) into a ReportTemplate. Throws ReportError naming the
// template, the section or object and the line and column of the fault.
class TemplateParser
{
public:
    TemplateParser(const QString& text, const QString& name, const QString& baseDir);
    ReportTemplate parse();

private:
    struct Value {
        QString text;
        SourceLocation at; // where the value starts
    };

    [[noreturn]] void fail(SourceLocation at, const QString& message) const;
    void startSection(const QString& header, SourceLocation at);
    void setReportKey(const QString& key, const Value& value);
    void setBandKey(Band& band, const QString& key, const Value& value);
    void setObjectKey(ReportObject& object, const QString& key, const Value& value);
    void finish();
    void assignSections();

    double number(const Value& value) const;
    bool boolean(const Value& value) const;
    QList<double> numbers(const Value& value, int count) const;
    FontSpec font(const Value& value, const FontSpec& base) const;
    Qt::Alignment alignment(const Value& value) const;
    FrameSpec frame(const Value& value, const FrameSpec& base) const;
    QColor color(const Value& value) const;
    std::shared_ptr<const ExprNode> expression(const Value& value) const;
    void compileMemo(ReportObject& object) const;

    QStringList m_lines;
    QString m_currentName; // section or object being read, for messages
    enum class Section { None, Report, Band, Object } m_section = Section::None;
    QString m_orientation;
    SourceLocation m_orientationAt;
    ReportTemplate m_template;
};

} // namespace yt::report
