#pragma once

#include <QString>

#include <optional>

namespace yt::sys
{
class PathMapper;
}

// The role of this workstation for the run: "client" when the settings row names a server address and
// the server's main file opened, "server" otherwise.
inline const QString kRolServer = QStringLiteral("server");
inline const QString kRolClient = QStringLiteral("client");

// The message when the server's main file cannot be opened.
QString sunucuyaUlasilamiyorMesaji();

// Whether the login tries the server's main file: a stored server address that is not empty.
bool sunucuDenenir(const QString& registerValue);
// The role after the login's server step.
QString makinaRolu(const QString& registerValue, bool sunucuAcildi);

// Where the operator choice points `database` for an operator row's `ODA`:
// - role "client": the stored path, leading and trailing blanks removed, whatever it names;
// - otherwise, only when the current file's settings row names no server address and the path is one
//   of the eleven files a server opens (the main file, QAVKOOP1.GDB to QAVKOOP10.GDB, any letter case);
// nullopt when `database` stays on its file.
std::optional<QString> operatorDosyasi(const QString& oda, const QString& currentRegister, const QString& rol,
                                       const yt::sys::PathMapper& paths);
