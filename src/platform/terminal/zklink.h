#pragma once

#include "platform/terminal/terminalrecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace yt::terminal
{

// One session with one ZK terminal, at the level of the terminal's own operations.
// Every call is bounded by the time limit the link was opened with; a failed call
// leaves the link dead (alive() false) and every later call fails at once.
class ZkLink
{
public:
    virtual ~ZkLink() = default;

    virtual bool alive() const = 0;
    virtual QString lastError() const = 0;
    virtual void close() = 0;

    virtual bool probe() = 0;
    virtual bool enableDevice() = 0;
    virtual bool disableDevice() = 0;
    virtual bool refreshData() = 0;
    // Options of the terminal itself ("name=value").
    virtual bool writeOption(const QByteArray& name, const QByteArray& value) = 0;
    // nullopt: the terminal does not know the option or the call failed (alive() tells which).
    virtual std::optional<QByteArray> readOption(const QByteArray& name) = 0;
    // Sends a note the terminal does not act on (the emulator records it).
    virtual bool sendNote(const QByteArray& note) = 0;
    virtual bool unlockDoor(int tenthsOfSecond) = 0;

    virtual std::optional<QList<ZkAttRecord>> readAttLog() = 0;
    virtual bool clearAttLog() = 0;

    virtual std::optional<QList<ZkUser>> readUsers() = 0;
    virtual bool writeUser(const ZkUser& user) = 0;
    virtual bool deleteUser(int serial) = 0;

    struct Template {
        int serial = 0;
        int finger = 0;
        int flag = 1;
        QByteArray data;
    };
    virtual std::optional<QList<Template>> readTemplates() = 0;
    // nullopt: the call failed; an empty array: no template for that finger.
    virtual std::optional<QByteArray> readTemplate(int serial, int finger) = 0;
    virtual bool writeTemplate(int serial, int finger, const QByteArray& data) = 0;
    virtual bool deleteTemplate(const QString& userId, int finger) = 0;
    virtual bool clearAllData() = 0;
};

} // namespace yt::terminal
