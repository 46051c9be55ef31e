/*
 * Keeps the loaded picture at full size and shows a scaled copy of it in the label. Files, blobs
 * and clearing all meet in show, which stores the pixmap and rescales; resizing and the stretch
 * switch only rescale.
 */
#include "platform/ui/picturebox.h"

#include <QFile>

namespace yt::ui
{

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // An explicit minimum replaces the label's own hint, which follows the current pixmap and
    // would stop a layout from shrinking the box.
    setMinimumSize(16, 16);
    setFrameShape(QFrame::StyledPanel);
    setObjectName(QStringLiteral("pictureBox"));
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    rescale();
}

bool PictureBox::loadFile(const QString& path)
{
    QPixmap pixmap;
    if (!path.isEmpty() && QFile::exists(path))
        pixmap.load(path);
    return show(pixmap);
}

bool PictureBox::setData(const QByteArray& bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    return show(pixmap);
}

void PictureBox::clearPicture()
{
    show(QPixmap());
}

bool PictureBox::show(const QPixmap& pixmap)
{
    // A failed load arrives here as a null pixmap, so it also removes the previous picture.
    m_picture = pixmap;
    rescale();
    return hasPicture();
}

void PictureBox::rescale()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    // Scaling starts from the original each time, so repeated resizing loses no quality. A 400x200
    // picture in a 100x100 area becomes 100x100 stretched, or 100x50 with its proportions kept.
    const QSize area = contentsRect().size();
    setPixmap(m_picture.scaled(area, m_stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                               Qt::SmoothTransformation));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    rescale();
}

} // namespace yt::ui
