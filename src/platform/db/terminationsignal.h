#pragma once

#include <functional>

namespace yt::db
{

// SIGTERM and SIGINT. The client library catches both and shuts every attachment down at once, so the
// program would find its connection gone in the middle of its work. Once a handler is set, the library's
// shutdown is refused and the handler is called instead, on a thread of the library: it should only
// ask the program to end (post to the UI thread), and the program ends by its own path, committing
// first. An empty handler gives the library's own behaviour back.
void setTerminationHandler(std::function<void()> handler);

} // namespace yt::db
