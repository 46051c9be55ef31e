#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class PersonelForm;
}
namespace yt::db
{
class Dataset;
}
namespace yt::ui
{
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Kullanıcı Kayıt Ekranı": the program users. The password is never shown: the "Parola" field starts
// empty on every row, a typed password is stored as its hash, and an empty field keeps the stored one.
class Tfrmpersonel : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmpersonel(QWidget* parent = nullptr);
    ~Tfrmpersonel() override;

    void Yeni();
    void BilgileriKaydet();
    void KayitSil();
    void ResimEkle();
    void ResimSil();

    yt::db::Dataset& users() const { return *m_users; }
    Ui::PersonelForm& form() const { return *m_ui; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void bindFields();
    void showRow();
    void takePassword();
    void setPicture(const QByteArray& bytes);

    std::unique_ptr<Ui::PersonelForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_users;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    bool m_shown = false;
};

extern Tfrmpersonel* frmpersonel;

// The bytes stored for a chosen picture file: a file whose extension is exactly ".jpg" or ".JPG" is
// drawn into a bitmap of its own size; any other file is kept as it is. Empty when it cannot be read.
QByteArray personelResmi(const QString& file);
