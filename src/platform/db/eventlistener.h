#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Firebird
{
class IEvents;
class IReferenceCounted;
} // namespace Firebird

namespace yt::db
{

class Database;

// Listens for one database event (POST_EVENT) on an attachment. It arms itself whenever the
// attachment connects (and at once when it already is), re-arms after every delivery and emits
// posted() on the listener's own thread through a queued call; the delivery from the client
// library's thread does nothing else.
//
//   yt::db::EventListener changes(db, "KAYIT_DEGISTI");
//   connect(&changes, &yt::db::EventListener::posted, this, &Tfrmmain::kayitDegisti);
class EventListener : public QObject
{
    Q_OBJECT
public:
    EventListener(Database& database, const QString& eventName, QObject* parent = nullptr);
    ~EventListener() override;

    QString eventName() const { return name_; }
    bool isArmed() const { return events_ != nullptr; }

    struct Shared; // state the client library's thread may touch

signals:
    // `count`: how many times the event was posted since the last delivery.
    void posted(int count);
    // Arming again failed (after a delivery or a reconnect): the database's message. The listener
    // stays unarmed until the attachment connects again.
    void failed(const QString& message);

private:
    void arm();
    void armOnConnect();
    void disarm();
    void dropCallback();
    void queue(unsigned baseline);
    void delivered(unsigned generation, const QByteArray& counts);

    Database& database_;
    QString name_;
    QByteArray encodedName_;
    std::shared_ptr<Shared> shared_;
    Firebird::IEvents* events_ = nullptr;
    Firebird::IReferenceCounted* callback_ = nullptr; // our reference, held while events_ may fire
    unsigned generation_ = 0;
    bool hasBaseline_ = false;
    unsigned baseline_ = 0;
};

} // namespace yt::db
