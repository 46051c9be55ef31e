/*
 * Forwards each gate call unchanged to the control held by reference, so that control has to
 * outlive its gate object.
 */
#include "passage/passagegate.h"

#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::passage
{

void ZkGate::signalGate(int machine, int value)
{
    m_control.SignalGate(machine, value);
}

void ZkGate::signalReader(int value)
{
    m_control.SignalReader(value);
}

void SmackBioGate::setDoorMode(int machine, int mode)
{
    m_control.SetDoorMode(machine, mode);
}

} // namespace yt::passage
