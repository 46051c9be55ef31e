#pragma once

#include <QString>

namespace yt::sys
{
class PathMapper;
}

namespace yt::cardholders
{

// Which window asks: they differ when the number is empty or the photo folder is missing.
enum class PhotoViewer {
    RecordWindow,  // by KART.KARTNO
    PassageScreen, // by ISLEM.PARMAKIZINO; falls back to the stored KART.RESIM
    ManualEntry,   // by ISLEM.PARMAKIZINO
};

// What a window does with its picture for a card holder.
struct PhotoChoice {
    enum class Action {
        Keep,       // leave the picture as it is
        Clear,      // no picture
        ShowFile,   // the picture in `file`
        ShowStored, // the card holder's stored KART.RESIM
    };
    Action action = Action::Keep;
    QString file;
};

// The photo of a card holder: <data root>/FOTOGRAFLAR/<number>.jpg, the number with every blank
// removed; the folder is only read. With the folder present, an existing file is shown and a missing
// one (or a number that would lead outside the folder) clears the picture; an empty number clears it,
// except in the record window, which keeps its picture. Without the folder no file is read: the
// passage screen shows the stored picture, the other two keep theirs.
PhotoChoice choosePhoto(const yt::sys::PathMapper& paths, const QString& number, PhotoViewer viewer);

} // namespace yt::cardholders
