#pragma once

#include "platform/terminal/sblink.h"
#include "platform/terminal/socketio.h"
#include "platform/terminal/terminaloptions.h"

#include <memory>

namespace yt::terminal
{

// A session with a SMACKBIO terminal of the emulator over its line protocol.
class SbNetLink : public SbLink
{
public:
    // The caller owns the result. The connect limit is passed apart from options, so a retry can
    // be given less time than options allows a call.
    static std::unique_ptr<SbNetLink> open(const QString& address, int port, int machine,
                                           const TerminalOptions& options, int connectTimeoutMs,
                                           QString* error);
    ~SbNetLink() override;

    bool alive() const override { return m_alive; }
    QString lastError() const override { return m_error; }
    void close() override;

    bool setDoorMode(int mode) override;
    std::optional<SbLog> readLogRecords() override;
    bool confirmLogRecords(int logId, int number) override;
    std::optional<QList<SbEnrollmentId>> readUserIds() override;
    bool setPrivilege(const SbEnrollmentId& id, int privilege) override;
    std::optional<SbEnrollment> readEnrollment(int user, int enrollMachine, int backupNumber) override;
    bool writeEnrollment(int user, int enrollMachine, int backupNumber, const SbEnrollment& e) override;
    bool writeCard(int user, int backupNumber, int privilege, qint64 card) override;
    bool removeEnrollment(int user, int enrollMachine, int backupNumber) override;
    bool wipeAll() override;
    bool writeUserName(int user, const QString& name) override;

private:
    SbNetLink(net::Socket socket, int timeoutMs);
    // Sends a request; the reply's fields after "OK", or nullopt ("NONE" leaves the link up).
    std::optional<QList<QByteArray>> request(const QList<QByteArray>& fields, const net::Deadline& deadline);
    std::optional<QList<QByteArray>> request(const QList<QByteArray>& fields);
    // A list announced by its length (the first field after "OK"); `head` receives every field of that
    // announcing reply.
    std::optional<QList<QByteArray>> readList(const QList<QByteArray>& fields, const net::Deadline& deadline,
                                              QList<QByteArray>* head = nullptr);
    bool fail(const QString& why);

    net::Socket m_socket;
    // Keeps bytes that arrived beyond the end of the last line, so it has to live as long as the
    // socket. A new reader for each reply would lose them.
    net::LineReader m_reader;
    int m_timeoutMs;
    bool m_alive = true;
    QString m_error;
};

} // namespace yt::terminal
