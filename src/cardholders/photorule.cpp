/*
 * Chooses what happens to a card holder's picture by testing the folder, then the number, then the
 * file; the first test that fails decides.
 */
#include "cardholders/photorule.h"

#include "platform/sys/pathmapper.h"

#include <QRegularExpression>

namespace yt::cardholders
{

PhotoChoice choosePhoto(const yt::sys::PathMapper& paths, const QString& number, PhotoViewer viewer)
{
    using Action = PhotoChoice::Action;
    if (paths.photoFolder().isEmpty())
        return {viewer == PhotoViewer::PassageScreen ? Action::ShowStored : Action::Keep, {}};
    QString n = number;
    n.remove(QRegularExpression(QStringLiteral("\\s")));
    // Tested after the blanks are removed, so a number made of spaces counts as empty.
    if (n.isEmpty())
        return {viewer == PhotoViewer::RecordWindow ? Action::Keep : Action::Clear, {}};
    const QString file = paths.photoFile(n);
    if (file.isEmpty())
        return {Action::Clear, {}};
    return {Action::ShowFile, file};
}

} // namespace yt::cardholders
