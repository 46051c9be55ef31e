#pragma once

#include "platform/app/messageservice.h"

namespace yt::app
{

// The program's message and input boxes, as widgets.
class WidgetMessageBackend : public MessageBackend
{
public:
    Button message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
};

} // namespace yt::app
