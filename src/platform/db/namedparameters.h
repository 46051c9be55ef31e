#pragma once

#include <QString>
#include <QStringList>

namespace yt::db
{

// SQL with `:NAME` parameters turned into positional `?` ones. A name may stand several times;
// `names` lists the name of every `?` in order (upper case). A colon inside a string literal, a
// quoted identifier or a comment is left alone.
//
//   auto p = translateNamedParameters("select * from KART where SIRA = :S or UYENO = :S");
//   // p.sql == "select * from KART where SIRA = ? or UYENO = ?", p.names == {"S", "S"}
struct PositionalSql {
    QString sql;
    QStringList names;
};

PositionalSql translateNamedParameters(const QString& sql);

} // namespace yt::db
