#include "platform/app/messageservice.h"

#include "platform/app/programtitle.h"
#include "platform/app/widgetmessagebackend.h"

#include <QCoreApplication>

namespace yt::app
{

namespace
{
MessageBackend* g_backend = nullptr;
}

MessageBackend& Messages::backend()
{
    // Built on the first call, even when another backend is installed; setBackend(nullptr) makes
    // it the one in use again.
    static WidgetMessageBackend widgets;
    return g_backend ? *g_backend : widgets;
}

void Messages::setBackend(MessageBackend* backend)
{
    g_backend = backend;
}

QString Messages::boxTitle(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

QString Messages::boxText(const QString& text)
{
    QString result = text;
    // The pair has to go first: "a\r\nb" becomes "a\nb", whereas replacing the lone "\r" first
    // would give "a\n\nb".
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString Messages::caption(Button button)
{
    switch (button) {
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Yes:
        return QStringLiteral("Yes");
    case Button::No:
        return QStringLiteral("No");
    case Button::Cancel:
        // An input box's cancel button is Qt's own, in Qt's language; the message boxes keep their
        // "OK", "Yes" and "No".
        return QCoreApplication::translate("QPlatformTheme", "Cancel");
    }
    return {};
}

Button Messages::show(MessageRequest request)
{
    request.title = boxTitle(request.title);
    request.text = boxText(request.text);
    // Backends take the first and last button of the list, so it must not be empty.
    if (request.buttons.isEmpty())
        request.buttons = {Button::Ok};
    return backend().message(request);
}

std::optional<QString> Messages::input(InputRequest request)
{
    request.title = boxTitle(request.title);
    request.prompt = boxText(request.prompt);
    return backend().input(request);
}

void Messages::plain(const QString& text, const QString& title)
{
    show({title, text, Icon::None, {Button::Ok}});
}

void Messages::information(const QString& text, const QString& title)
{
    show({title, text, Icon::Information, {Button::Ok}});
}

void Messages::warning(const QString& text, const QString& title)
{
    show({title, text, Icon::Warning, {Button::Ok}});
}

void Messages::error(const QString& text, const QString& title)
{
    show({title, text, Icon::Error, {Button::Ok}});
}

bool Messages::yesNo(const QString& text, const QString& title, Icon icon)
{
    // No stands last, so closing the box without a choice counts as No and gives false.
    return show({title, text, icon, {Button::Yes, Button::No}}) == Button::Yes;
}

bool Messages::askDeleteRow()
{
    return yesNo(QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"), {}, Icon::Warning);
}

std::optional<QString> Messages::ask(const QString& title, const QString& prompt, const QString& value)
{
    return input({title, prompt, value, false});
}

std::optional<QString> Messages::askMasked(const QString& title, const QString& prompt)
{
    return input({title, prompt, QString(), true});
}

} // namespace yt::app
