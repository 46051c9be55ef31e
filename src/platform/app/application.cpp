#include "platform/app/application.h"

#include "platform/app/errorbox.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace yt::app
{

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("yemekhane"));
    // Qt's own dialogs (the file dialogs, the buttons Qt names itself) in Turkish, from Qt's translations.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ErrorBox::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace yt::app
