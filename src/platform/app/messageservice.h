#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace yt::app
{

enum class Button { Ok, Yes, No, Cancel };
enum class Icon { None, Information, Warning, Error, Question };

struct MessageRequest {
    QString title; // empty: the program's title
    QString text;  // "\r" is a line break
    Icon icon = Icon::None;
    QList<Button> buttons{Button::Ok};
};

struct InputRequest {
    QString title;
    QString prompt;
    QString value;       // initial text
    bool masked = false; // every typed character shown as "*"
};

// Shows the boxes. The program has one (widgets); tests install a scripted one.
class MessageBackend
{
public:
    virtual ~MessageBackend() = default;
    // The button chosen; closing the box without a button gives the last one.
    virtual Button message(const MessageRequest& request) = 0;
    // The text typed, or nullopt when the box was cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
};

// Every message, question and input box of the program goes through here.
class Messages
{
public:
    static Button show(MessageRequest request);
    static std::optional<QString> input(InputRequest request);

    // Message boxes with an OK button.
    static void plain(const QString& text, const QString& title = {});
    static void information(const QString& text, const QString& title = {});
    static void warning(const QString& text, const QString& title = {});
    static void error(const QString& text, const QString& title = {});
    // A question with "Yes" and "No"; true when "Yes" was chosen.
    static bool yesNo(const QString& text, const QString& title = {}, Icon icon = Icon::Question);
    // The question every window asks before it deletes its current row; true for "Yes".
    static bool askDeleteRow();
    // An input box; nullopt when cancelled.
    static std::optional<QString> ask(const QString& title, const QString& prompt, const QString& value = {});
    static std::optional<QString> askMasked(const QString& title, const QString& prompt);

    // The title and text as the box shows them: the program's title for an empty title, "\r" as a line break.
    static QString boxTitle(const QString& title);
    static QString boxText(const QString& text);
    // The caption of a button: "OK", "Yes", "No", and for "Cancel" Qt's own word ("İptal" in Turkish).
    static QString caption(Button button);

    // The backend in use (the widget boxes unless another was installed; not owned).
    static MessageBackend& backend();
    static void setBackend(MessageBackend* backend);
};

// Installs a backend for a scope (tests).
class ScopedMessageBackend
{
public:
    explicit ScopedMessageBackend(MessageBackend& backend) { Messages::setBackend(&backend); }
    ~ScopedMessageBackend() { Messages::setBackend(nullptr); }
    ScopedMessageBackend(const ScopedMessageBackend&) = delete;
    ScopedMessageBackend& operator=(const ScopedMessageBackend&) = delete;
};

} // namespace yt::app
