#pragma once

#include "shell/maincommands.h"

#include <QList>

// The member-finance windows. Each entry of the list in financewindows.cpp offers one window by its
// class name; a window that only routines of the main window open also names its commands there, which
// the main window's bar manager holds on no bar, in the category finansKategori().
//
//   {"Tfrmturtanim", [] { return new Tfrmturtanim(*dm->Tr1); }, {{"OdemeTurTanimlari", "Ödeme Tür
//   Tanımları"}}},
//
// A window that a command of the card-holder record opens needs no command here: the record's table of
// member commands (cardholders/memberwindows.cpp) names its class, and the command is enabled once the
// class is offered.

// Offers every finance window (called by registerProgramWindows()).
void registerFinanceWindows();
// The main window's commands for the finance windows, in the list's order.
QList<AnaKomut> financeCommands();
