#include "cardholders/untayar.h"
#include "cardholders/untbaggrup.h"
#include "cardholders/untbolumtanim.h"
#include "cardholders/untdepartman.h"
#include "cardholders/untgruptanim.h"
#include "cardholders/untkontorver.h"
#include "cardholders/untogun.h"
#include "cardholders/untsirkettanim.h"
#include "platform/app/workstation.h"
#include "shell/dmpas.h"
#include "shell/untclient.h"
#include "shell/untkoop.h"
#include "shell/untpersonel.h"
#include "shell/windowfactory.h"

namespace
{

// A window of another subsystem that works on the shared transaction.
template <typename Window> void addOnTr1(const QString& className)
{
    WindowFactory::add(className, [] { return new Window(*dm->Tr1); });
}

} // namespace

void registerProgramWindows()
{
    WindowFactory::add(QStringLiteral("Tfrmclient"), [] { return new Tfrmclient(); });
    WindowFactory::add(QStringLiteral("Tfrmkoop"), [] { return new Tfrmkoop(yt::app::workstation()); });
    WindowFactory::add(QStringLiteral("Tfrmpersonel"), [] { return new Tfrmpersonel(); });
    addOnTr1<Tfrmayar>(QStringLiteral("Tfrmayar"));
    addOnTr1<Tfrmcihazgrup>(QStringLiteral("Tfrmcihazgrup"));
    addOnTr1<Tfrmkontorver>(QStringLiteral("Tfrmkontorver"));
    addOnTr1<Tfrmoguntanim>(QStringLiteral("Tfrmoguntanim"));
    addOnTr1<Tfrmsirkettanim>(QStringLiteral("Tfrmsirkettanim"));
    addOnTr1<Tfrmdepartmantanim>(QStringLiteral("Tfrmdepartmantanim"));
    addOnTr1<Tfrmbolumtanim>(QStringLiteral("Tfrmbolumtanim"));
    addOnTr1<Tfrmgruptanim>(QStringLiteral("Tfrmgruptanim"));
}
