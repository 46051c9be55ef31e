#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace yt::ui
{
class FieldBinding;
class PictureBox;
} // namespace yt::ui

namespace yt::finance
{

// The picture of a record and its context menu: "Tarayıcı Seç", "Tarayıcıdan Resim Al", a separator,
// "Resmi Panoya Gönder", "Panodaki Resmi Al", "Dosyadan Resim Al", "Resmi Sil". The picture is a field of
// the binding's current row: taking or clearing one writes the field (a browsed row goes into edit
// state) and the row keeps it when it is saved. A file or a clipboard picture beyond the picture limits,
// or one that is no picture, is refused with a message and nothing is written. No scanner program is
// driven: both scanner entries say that none is installed.
class PictureMenu : public QObject
{
    Q_OBJECT
public:
    PictureMenu(yt::ui::PictureBox* box, yt::ui::FieldBinding* binding, const QString& field);

    void TarayiciSec();
    void TarayicidanResimAl();
    void ResmiPanoyaGonder();
    void PanodakiResmiAl();
    void DosyadanResimAl();
    void ResmiSil();

    // The file dialog of "Dosyadan Resim Al" ("Bitmaps (*.bmp)"); tests put a chooser of their own here.
    // An empty name is a cancelled dialog.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    static QString noScannerText();
    static QString noClipboardPictureText();

private:
    QString chooseFile() const;
    void store(const QByteArray& bitmap);

    yt::ui::PictureBox* m_box;
    yt::ui::FieldBinding* m_binding;
    QString m_field;
    FileChooser m_chooseFile;
};

} // namespace yt::finance
