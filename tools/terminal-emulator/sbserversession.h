#pragma once

#include "platform/terminal/terminalmodel.h"

#include <QByteArray>

namespace yt::emulator
{

struct SbReply {
    QByteArray text; // whole reply: the status line and any list lines
    enum class Spoil { None, Garbage, Oversize, CloseMidway };
    Spoil spoil = Spoil::None;
    bool close = false;
};

// One session of a played SMACKBIO terminal over the emulator's line protocol.
class SbServerSession
{
public:
    SbServerSession(yt::terminal::TerminalPark& park, const QString& address, int port);
    ~SbServerSession();
    SbServerSession(const SbServerSession&) = delete;
    SbServerSession& operator=(const SbServerSession&) = delete;

    SbReply handle(const QByteArray& line);
    int delayMs();

private:
    using Terminal = yt::terminal::TerminalPark::Terminal;
    SbReply answer(Terminal& t, const QList<QByteArray>& f, bool* changed);
    void release(Terminal* t);

    yt::terminal::TerminalPark& m_park;
    QString m_address;
    int m_port;
    bool m_counted = false;
};

} // namespace yt::emulator
