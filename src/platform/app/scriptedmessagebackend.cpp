/*
 * Replays queued answers in first-in, first-out order and records the boxes shown. Buttons and
 * input texts have separate queues, so their relative order is not checked.
 */
#include "platform/app/scriptedmessagebackend.h"

namespace yt::app
{

QStringList ScriptedMessageBackend::texts() const
{
    QStringList result;
    for (const ShownBox& box : m_shown)
        result.append(box.text);
    return result;
}

void ScriptedMessageBackend::clear()
{
    m_buttons.clear();
    m_inputs.clear();
    m_shown.clear();
}

Button ScriptedMessageBackend::message(const MessageRequest& request)
{
    // The scripted flag is taken before dequeue(), which would otherwise empty the queue and hide
    // that an answer existed.
    ShownBox box{ShownBox::Kind::Message, request.title, request.text,        request.icon,
                 request.buttons,         false,         !m_buttons.isEmpty()};
    m_shown.append(box);
    return box.scripted ? m_buttons.dequeue() : request.buttons.value(0, Button::Ok);
}

std::optional<QString> ScriptedMessageBackend::input(const InputRequest& request)
{
    ShownBox box{ShownBox::Kind::Input,        request.title,  request.prompt,     Icon::None,
                 {Button::Ok, Button::Cancel}, request.masked, !m_inputs.isEmpty()};
    m_shown.append(box);
    // A queued cancelInput() also returns nullopt, but its record has scripted set to true.
    return box.scripted ? m_inputs.dequeue() : std::nullopt;
}

} // namespace yt::app
