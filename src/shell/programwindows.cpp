#include "platform/app/workstation.h"
#include "shell/untclient.h"
#include "shell/untkoop.h"
#include "shell/untpersonel.h"
#include "shell/windowfactory.h"

void registerProgramWindows()
{
    WindowFactory::add(QStringLiteral("Tfrmclient"), [] { return new Tfrmclient(); });
    WindowFactory::add(QStringLiteral("Tfrmkoop"), [] { return new Tfrmkoop(yt::app::workstation()); });
    WindowFactory::add(QStringLiteral("Tfrmpersonel"), [] { return new Tfrmpersonel(); });
}
