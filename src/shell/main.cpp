#include "shell/main.h"

#include "platform/app/ending.h"

#include <QCloseEvent>

Tfrmmain* frmmain = nullptr;

Tfrmmain::Tfrmmain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(caption());
    frmmain = this;
}

Tfrmmain::~Tfrmmain()
{
    if (frmmain == this)
        frmmain = nullptr;
}

QString Tfrmmain::caption()
{
    return QStringLiteral(
        "QOLVINE YEMEKHANE TAKİP PROGRAMI (PARMAK İZİ - KART - YÜZ OKUMALI TURNİKE GEÇİŞ SİSTEMLİ)");
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    yt::app::Ending::end();
    event->accept();
}
