#pragma once

#include <QByteArray>
#include <QString>

namespace yt::terminal
{

// Names as terminals store them: bytes of one code page (windows-1254 unless a setting
// chooses another). A character the code page lacks becomes '?'; a name is cut to the
// field's width without splitting a character.
class NameCodec
{
public:
    explicit NameCodec(const QByteArray& codePage = "windows-1254");

    QByteArray encode(const QString& name, int maxBytes) const;
    QString decode(const QByteArray& bytes) const;

private:
    QByteArray encodeChar(char32_t c) const;

    QByteArray m_codePage;
    bool m_builtIn1254 = true;
};

} // namespace yt::terminal
