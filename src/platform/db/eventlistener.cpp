#include "platform/db/eventlistener.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/win1254.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <mutex>

namespace yt::db
{

struct EventListener::Shared {
    std::mutex mutex;
    EventListener* owner = nullptr; // cleared by the owner before it goes
};

namespace
{

constexpr unsigned char eventBlockVersion = 1; // EPB_version1

// Event parameter block for one name: version, name length, name, then its count (little endian).
QByteArray eventBlock(const QByteArray& name, unsigned count)
{
    QByteArray block;
    block.append(char(eventBlockVersion));
    block.append(char(name.size()));
    block.append(name);
    for (int i = 0; i < 4; ++i)
        block.append(char((count >> (8 * i)) & 0xFF));
    return block;
}

unsigned countOf(const QByteArray& block)
{
    if (block.size() < 2)
        return 0;
    const int at = 2 + static_cast<unsigned char>(block[1]);
    if (block.size() < at + 4)
        return 0;
    unsigned count = 0;
    for (int i = 0; i < 4; ++i)
        count |= unsigned(static_cast<unsigned char>(block[at + i])) << (8 * i);
    return count;
}

// Called by the client library on its own thread: copies the counts and hands them to the owner's
// thread. Nothing may throw out of here.
class Callback final : public Firebird::IEventCallbackImpl<Callback, Firebird::CheckStatusWrapper>
{
public:
    using Deliver = void (*)(EventListener*, unsigned, const QByteArray&);

    Callback(std::shared_ptr<EventListener::Shared> shared, unsigned generation, Deliver deliver)
        : shared_(std::move(shared)), generation_(generation), deliver_(deliver)
    {
    }

    void addRef() override { ++refs_; }
    int release() override
    {
        if (--refs_ == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    void eventCallbackFunction(unsigned length, const unsigned char* events) override
    {
        try {
            if (length == 0 || !events)
                return;
            const QByteArray counts(reinterpret_cast<const char*>(events), int(length));
            // Nothing of this object is touched once the owner has the counts: it may release us.
            const std::shared_ptr<EventListener::Shared> shared = shared_;
            std::lock_guard lock(shared->mutex);
            if (shared->owner)
                deliver_(shared->owner, generation_, counts);
        } catch (...) {
        }
    }

private:
    std::atomic<int> refs_{1};
    std::shared_ptr<EventListener::Shared> shared_;
    unsigned generation_;
    Deliver deliver_;
};

} // namespace

EventListener::EventListener(Database& database, const QString& eventName, QObject* parent)
    : QObject(parent), database_(database), name_(eventName), encodedName_(win1254::encode(eventName)),
      shared_(std::make_shared<Shared>())
{
    if (encodedName_.isEmpty() || encodedName_.size() > 255)
        throw DbError(QStringLiteral("Geçersiz olay adı: %1").arg(eventName));
    shared_->owner = this;
    connect(&database_, &Database::connected, this, &EventListener::armOnConnect);
    connect(&database_, &Database::aboutToDisconnect, this, &EventListener::disarm);
    if (database_.isConnected())
        arm();
}

EventListener::~EventListener()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->owner = nullptr;
    }
    disarm();
}

void EventListener::arm()
{
    disarm();
    hasBaseline_ = false;
    baseline_ = 0;
    queue(0);
}

void EventListener::armOnConnect()
{
    // Called from the attachment's own open(): the attach succeeded, so its caller gets no error
    // of ours; the listener reports it instead.
    try {
        arm();
    } catch (const DbError& e) {
        emit failed(e.message());
    }
}

void EventListener::disarm()
{
    ++generation_;
    if (events_) {
        Firebird::IEvents* events = events_;
        events_ = nullptr;
        fb::Status status;
        events->cancel(status.get()); // fails harmlessly when the events already fired
        if (status.failed())
            events->release();
    }
    dropCallback();
}

void EventListener::dropCallback()
{
    if (callback_)
        callback_->release();
    callback_ = nullptr;
}

void EventListener::queue(unsigned baseline)
{
    const QByteArray block = eventBlock(encodedName_, baseline);
    auto* callback = new Callback(
        shared_, generation_, [](EventListener* owner, unsigned generation, const QByteArray& counts) {
            QMetaObject::invokeMethod(
                owner, [owner, generation, counts] { owner->delivered(generation, counts); },
                Qt::QueuedConnection);
        });
    fb::Status status;
    Firebird::IEvents* events =
        database_.handle()->queEvents(status.get(), callback, unsigned(block.size()),
                                      reinterpret_cast<const unsigned char*>(block.constData()));
    if (status.failed()) {
        callback->release();
        status.check(QStringLiteral("Olay dinlenemiyor: %1").arg(name_));
    }
    callback_ = callback;
    events_ = events;
}

void EventListener::delivered(unsigned generation, const QByteArray& counts)
{
    if (generation != generation_ || !database_.isConnected())
        return;
    if (events_) {
        events_->release(); // fired: nothing to cancel
        events_ = nullptr;
    }
    dropCallback();
    const unsigned count = countOf(counts);
    const bool first = !hasBaseline_;
    const unsigned previous = baseline_;
    hasBaseline_ = true;
    baseline_ = count;
    try {
        queue(baseline_);
    } catch (const DbError& e) {
        // Runs from the event loop: the error must not leave this slot.
        emit failed(e.message());
    }
    if (!first && count > previous)
        emit posted(int(count - previous));
}

} // namespace yt::db
