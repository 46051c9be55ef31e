#pragma once

#include "platform/app/messageservice.h"

#include <QList>
#include <QQueue>

namespace yt::app
{

// A box as it was shown, for tests to look at.
struct ShownBox {
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    QString title;
    QString text; // the message, or the input box's prompt
    Icon icon = Icon::None;
    QList<Button> buttons;
    bool masked = false;
    bool scripted = true; // false when no answer was queued for it
};

// Answers boxes from queued answers and records every box. A message without a queued answer gets its
// first button; an input box without one is cancelled.
class ScriptedMessageBackend : public MessageBackend
{
public:
    void answer(Button button) { m_buttons.enqueue(button); }
    void type(const QString& text) { m_inputs.enqueue(text); }
    void cancelInput() { m_inputs.enqueue(std::nullopt); }

    const QList<ShownBox>& shown() const { return m_shown; }
    ShownBox last() const { return m_shown.isEmpty() ? ShownBox() : m_shown.last(); }
    QStringList texts() const;
    void clear();
    bool allAnswersUsed() const { return m_buttons.isEmpty() && m_inputs.isEmpty(); }

    Button message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;

private:
    QQueue<Button> m_buttons;
    QQueue<std::optional<QString>> m_inputs;
    QList<ShownBox> m_shown;
};

} // namespace yt::app
