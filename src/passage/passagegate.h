#pragma once

class CZKEM;
class SBXPC;

namespace yt::passage
{
class TerminalWorker;
}

// The gate calls a passage decision makes on the terminal it came from. The results of the calls are not
// looked at. A terminal's control answers the calls its vendor has and ignores the others.
namespace yt::passage
{

class PassageGate
{
public:
    virtual ~PassageGate() = default;
    virtual void signalGate(int machine, int value) = 0;
    virtual void signalReader(int value) = 0;
    virtual void setDoorMode(int machine, int mode) = 0;
};

// The gate of a ZK-protocol terminal (SignalGate, SignalReader). With a worker the calls are made on the
// terminal's thread, in the order given, and the caller does not wait for them.
class ZkGate final : public PassageGate
{
public:
    explicit ZkGate(CZKEM& control, TerminalWorker* worker = nullptr) : m_control(control), m_worker(worker)
    {
    }
    void signalGate(int machine, int value) override;
    void signalReader(int value) override;
    void setDoorMode(int, int) override {}

private:
    CZKEM& m_control;
    TerminalWorker* m_worker;
};

// The gate of a SMACKBIO terminal (SetDoorMode), on the terminal's thread when a worker is given.
class SmackBioGate final : public PassageGate
{
public:
    explicit SmackBioGate(SBXPC& control, TerminalWorker* worker = nullptr)
        : m_control(control), m_worker(worker)
    {
    }
    void signalGate(int, int) override {}
    void signalReader(int) override {}
    void setDoorMode(int machine, int mode) override;

private:
    SBXPC& m_control;
    TerminalWorker* m_worker;
};

} // namespace yt::passage
