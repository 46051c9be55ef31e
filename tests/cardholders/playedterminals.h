#pragma once

#include "emulator.h"
#include "platform/terminal/terminalmodel.h"
#include "platform/terminal/terminaloptions.h"

#include <QString>

// A ZK terminal (port 4370) and a SMACKBIO terminal (port 5005) played on loopback addresses of one
// test, with short time limits for the controls that talk to them.
class PlayedTerminals
{
public:
    PlayedTerminals(QString zkAddress, QString smackBioAddress)
        : m_zk(std::move(zkAddress)), m_sb(std::move(smackBioAddress))
    {
    }

    bool start(QString* error)
    {
        yt::emulator::EmulatorConfig config;
        config.zk.append({m_zk, 4370});
        config.smackbio.append({m_sb, 5005});
        return m_emulator.start(config, error);
    }

    template <class F> auto zk(F&& f)
    {
        return m_emulator.park().with(m_zk, 4370, [&](auto* t) { return f(t->zk); });
    }
    template <class F> auto sb(F&& f)
    {
        return m_emulator.park().with(m_sb, 5005, [&](auto* t) { return f(t->sb); });
    }

    static yt::terminal::TerminalOptions quickOptions()
    {
        yt::terminal::TerminalOptions o;
        o.callTimeoutMs = 1500;
        o.retryConnectTimeoutMs = 400;
        return o;
    }

private:
    QString m_zk, m_sb;
    yt::emulator::Emulator m_emulator;
};
