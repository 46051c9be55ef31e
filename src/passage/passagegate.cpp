#include "passage/passagegate.h"

#include "passage/terminalworker.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::passage
{

namespace
{
void call(TerminalWorker* worker, const std::function<void()>& f)
{
    if (worker)
        worker->post(f);
    else
        f();
}
} // namespace

void ZkGate::signalGate(int machine, int value)
{
    call(m_worker, [control = &m_control, machine, value] { control->SignalGate(machine, value); });
}

void ZkGate::signalReader(int value)
{
    call(m_worker, [control = &m_control, value] { control->SignalReader(value); });
}

void SmackBioGate::setDoorMode(int machine, int mode)
{
    call(m_worker, [control = &m_control, machine, mode] { control->SetDoorMode(machine, mode); });
}

} // namespace yt::passage
