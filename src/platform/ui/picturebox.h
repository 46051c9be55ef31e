#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPixmap>

namespace yt::ui
{

// Shows a picture from a file or from the bytes of a blob, scaled to the box (stretched or
// keeping its proportions). Anything that is not a picture, and an empty value, shows nothing.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setStretch(bool stretch);
    // Each returns whether a picture is now shown.
    bool loadFile(const QString& path);
    bool setData(const QByteArray& bytes);
    void clearPicture();

    bool hasPicture() const { return !m_picture.isNull(); }
    QPixmap picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool show(const QPixmap& pixmap);
    void rescale();
    QPixmap m_picture;
    bool m_stretch = true;
};

} // namespace yt::ui
