/*
 * Gives a picture box a context menu whose entries move a picture between the clipboard or a
 * bitmap file and a field of the binding's current row. Both ways in convert the picture to bitmap
 * bytes and end in store, which writes the field only while there is a current row.
 */
#include "finance/picturemenu.h"

#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/picturefile.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace yt::finance
{

// The box becomes the QObject parent, so this object is deleted with it. The binding is held as a
// plain pointer and must outlive the menu.
PictureMenu::PictureMenu(yt::ui::PictureBox* box, yt::ui::FieldBinding* binding, const QString& field)
    : QObject(box), m_box(box), m_binding(binding), m_field(field)
{
    // A null caption stands for the separator; the array order is the menu order.
    const struct {
        const char* caption;
        void (PictureMenu::*step)();
    } entries[] = {{"Tarayıcı Seç", &PictureMenu::TarayiciSec},
                   {"Tarayıcıdan Resim Al", &PictureMenu::TarayicidanResimAl},
                   {nullptr, nullptr},
                   {"Resmi Panoya Gönder", &PictureMenu::ResmiPanoyaGonder},
                   {"Panodaki Resmi Al", &PictureMenu::PanodakiResmiAl},
                   {"Dosyadan Resim Al", &PictureMenu::DosyadanResimAl},
                   {"Resmi Sil", &PictureMenu::ResmiSil}};
    box->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& entry : entries) {
        auto* action = new QAction(box);
        if (!entry.caption) {
            action->setSeparator(true);
        } else {
            action->setText(QString::fromUtf8(entry.caption));
            const auto step = entry.step;
            // Menu clicks run the step through ErrorBox::guard; a direct call of a step does not.
            connect(action, &QAction::triggered, this,
                    [this, step] { yt::app::ErrorBox::guard([this, step] { (this->*step)(); }); });
        }
        box->addAction(action);
    }
}

QString PictureMenu::noScannerText()
{
    return QStringLiteral("Bilgisayarınızda Tarayıcı Programı Kurulu Değil!\rTaramaİşlemi Yapılamaz.");
}

QString PictureMenu::noClipboardPictureText()
{
    return QStringLiteral("Panoda alınabilecek formatta bir görüntü yok !...");
}

void PictureMenu::TarayiciSec()
{
    yt::app::Messages::information(noScannerText());
}

void PictureMenu::TarayicidanResimAl()
{
    yt::app::Messages::information(noScannerText());
}

void PictureMenu::ResmiPanoyaGonder()
{
    // Without a picture the clipboard keeps its content.
    if (m_box->hasPicture())
        QGuiApplication::clipboard()->setPixmap(m_box->picture());
}

void PictureMenu::PanodakiResmiAl()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) {
        yt::app::Messages::warning(noClipboardPictureText());
        return;
    }
    store(yt::ui::PictureFile::bitmapFromImage(qvariant_cast<QImage>(data->imageData())));
}

void PictureMenu::DosyadanResimAl()
{
    // Asked before the dialog opens, so that nobody chooses a file that no row could take.
    if (!m_binding->hasCurrentRow())
        return;
    const QString file = chooseFile();
    if (file.isEmpty())
        return;
    store(yt::ui::PictureFile::bitmapFromFile(file));
}

void PictureMenu::ResmiSil()
{
    // The typed null clears the field; the box is emptied even when there is no row.
    if (m_binding->hasCurrentRow())
        m_binding->setValue(m_field, QVariant(QMetaType(QMetaType::QByteArray)));
    m_box->clearPicture();
}

QString PictureMenu::chooseFile() const
{
    if (m_chooseFile)
        return m_chooseFile();
    QFileDialog dialog(m_box->window(), QString(), QString(), QStringLiteral("Bitmaps (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The empty-list test also protects constFirst below, which needs at least one entry.
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Writes only the field and leaves the box alone; without a current row the bitmap is dropped
// silently.
void PictureMenu::store(const QByteArray& bitmap)
{
    if (m_binding->hasCurrentRow())
        m_binding->setValue(m_field, bitmap);
}

} // namespace yt::finance
