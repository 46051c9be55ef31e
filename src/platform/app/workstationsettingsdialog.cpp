/*
 * Asks for missing or invalid workstation settings and writes them to the settings file. The
 * constructor builds one input per requested item, values() collects them, and firstInvalid()
 * judges them together with the chosen database mode. save() changes the settings object after all
 * entries have passed, then writes the file and accepts the dialog. ensureWorkstationSettings()
 * repeats this until nothing is missing or the user gives up.
 */
#include "platform/app/workstationsettingsdialog.h"

#include "platform/app/launcher.h"
#include "platform/app/maskedinput.h"
#include "platform/app/messageservice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace yt::app
{

using sys::DbMode;
using sys::WorkstationSettings;

namespace
{

// These words are what the mode box offers, what values() returns for the mode and what
// chosenMode() compares with, so all three must agree.
const QString kEmbedded = QStringLiteral("embedded");
const QString kServer = QStringLiteral("server");

// Gives the grey hint shown in an empty field. It is not entered as a value, so leaving the field
// untouched still yields an empty string.
QString example(WorkstationSettings::Item item)
{
    using Item = WorkstationSettings::Item;
    switch (item) {
    case Item::DataRoot:
        return QStringLiteral("/var/lib/yemekhane");
    case Item::BackupRoot:
        return QStringLiteral("/var/backups/yemekhane");
    case Item::LocalServer:
        return QStringLiteral("localhost/3050");
    case Item::MainAlias:
        return QStringLiteral("QAVKOOP");
    case Item::SmsEndpoint1:
    case Item::SmsEndpoint2:
        return QStringLiteral("https://");
    case Item::TerminalCodePage:
        return QStringLiteral("windows-1254");
    default:
        return {};
    }
}

} // namespace

QString WorkstationSettingsDialog::caption(Item item)
{
    switch (item) {
    case Item::DataRoot:
        return QStringLiteral("Program Veri Klasörü");
    case Item::BackupRoot:
        return QStringLiteral("Tarihli Yedek Klasörü");
    case Item::DbMode:
        return QStringLiteral("Veritabanı Çalışma Şekli");
    case Item::LocalServer:
        return QStringLiteral("Yerel Veritabanı Sunucusu");
    case Item::DbPassword:
        return QStringLiteral("Veritabanı Yönetici Parolası");
    case Item::MainAlias:
        return QStringLiteral("Sunucudaki Ana Dosya Adı");
    case Item::SmsEndpoint1:
        return QStringLiteral("1. SMS Sağlayıcı Adresi");
    case Item::SmsEndpoint2:
        return QStringLiteral("2. SMS Sağlayıcı Adresi");
    case Item::AccessCode:
        return QStringLiteral("Yetki Kodu (8 rakam)");
    case Item::FallbackWord:
        return QStringLiteral("Yedek Giriş Kelimesi");
    case Item::TerminalCodePage:
        return QStringLiteral("Cihaz İsimleri Kod Sayfası");
    case Item::DirectPrintFolder:
        return QStringLiteral("Doğrudan Baskı PDF Klasörü (boş: yazıcı)");
    }
    return {};
}

WorkstationSettingsDialog::WorkstationSettingsDialog(WorkstationSettings& settings, QList<Item> items,
                                                     QWidget* parent)
    : ModalWindow(parent), m_settings(settings), m_items(std::move(items))
{
    // The local server is needed as soon as the mode can be chosen as "server".
    if (m_items.contains(Item::DbMode) && !m_items.contains(Item::LocalServer))
        m_items.insert(m_items.indexOf(Item::DbMode) + 1, Item::LocalServer);

    setWindowTitle(QStringLiteral("İş İstasyonu Ayarları"));
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(
        new QLabel(QStringLiteral("Aşağıdaki ayarlar eksik veya geçersiz. Lütfen giriniz."), body()));
    auto* form = new QFormLayout();
    layout->addLayout(form);
    // Rows follow the order of m_items, including a local server row inserted right after the
    // mode.
    for (Item item : m_items) {
        if (item == Item::DbMode) {
            m_mode = new QComboBox(body());
            m_mode->setObjectName(WorkstationSettings::key(item));
            // The blank entry comes first and is current at the start. setCurrentText() changes
            // nothing when the stored text matches no entry, so an unknown mode shows as blank and
            // not as a choice the user never made.
            m_mode->addItems({QString(), kEmbedded, kServer});
            m_mode->setCurrentText(settings.text(item));
            form->addRow(caption(item), m_mode);
            continue;
        }
        auto* edit = new QLineEdit(body());
        // The settings key doubles as the object name, so an input can be looked up by the setting
        // it edits.
        edit->setObjectName(WorkstationSettings::key(item));
        edit->setPlaceholderText(example(item));
        // The two masked fields start empty: a stored password or code is not put back on screen
        // and has to be typed again.
        if (item == Item::DbPassword || item == Item::AccessCode)
            maskInput(edit);
        else
            edit->setText(settings.text(item)); // the invalid value, to be corrected
        if (item == Item::AccessCode)
            edit->setMaxLength(8);
        // The mode's combo box is kept in m_mode and not in this hash, which is why values() and
        // save() treat it separately.
        m_fields.insert(item, edit);
        form->addRow(caption(item), edit);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"), body());
    saveButton->setObjectName(QStringLiteral("Kaydet"));
    auto* cancelButton = new QPushButton(QStringLiteral("Vazgeç"), body());
    cancelButton->setObjectName(QStringLiteral("Vazgec"));
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &WorkstationSettingsDialog::save);
    // Escape is swallowed by ModalWindow, so this button is the dialog's own way to cancel.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

DbMode WorkstationSettingsDialog::chosenMode() const
{
    // A blank choice counts as embedded here. That does not approve the blank itself, which
    // firstInvalid() still checks as the mode's value. Without a mode box, the mode already in the
    // settings applies.
    if (m_mode)
        return m_mode->currentText() == kServer ? DbMode::Server : DbMode::Embedded;
    return m_settings.dbMode();
}

QHash<WorkstationSettings::Item, QString> WorkstationSettingsDialog::values() const
{
    QHash<Item, QString> result;
    // Spaces may belong to a password or the fallback word, so those two are kept exactly as
    // typed. Other fields are trimmed: " localhost/3050 " becomes "localhost/3050".
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        result.insert(it.key(), it.key() == Item::DbPassword || it.key() == Item::FallbackWord
                                    ? it.value()->text()
                                    : it.value()->text().trimmed());
    if (m_mode)
        result.insert(Item::DbMode, m_mode->currentText());
    return result;
}

std::optional<WorkstationSettings::Item>
WorkstationSettingsDialog::firstInvalid(const QHash<Item, QString>& values, DbMode mode)
{
    // Walking allItems() gives a fixed order, which a QHash does not, so the same wrong entries
    // lead to the same message. Items the dialog did not ask for are skipped and cannot block
    // saving.
    for (Item item : WorkstationSettings::allItems()) {
        if (!values.contains(item))
            continue;
        const QString value = values.value(item);
        bool valid = false;
        // Embedded mode does not need a local server, so an empty one passes, but text that was
        // entered must still be valid. In server mode an empty value goes to isValidValue() like
        // the others.
        if (item == Item::AccessCode)
            valid = WorkstationSettings::isValidAccessCode(value);
        else if (item == Item::LocalServer && mode == DbMode::Embedded)
            valid = value.isEmpty() || WorkstationSettings::isValidValue(item, value);
        else
            valid = WorkstationSettings::isValidValue(item, value);
        if (!valid)
            return item;
    }
    return std::nullopt;
}

void WorkstationSettingsDialog::save()
{
    // Everything is checked before the first setter runs, so a refused entry leaves the settings
    // as they were and the dialog open.
    const QHash<Item, QString> entered = values();
    if (const auto bad = firstInvalid(entered, chosenMode())) {
        Messages::warning(QStringLiteral("\"%1\" geçerli değil.").arg(caption(*bad)));
        if (QLineEdit* edit = field(*bad))
            edit->setFocus();
        else if (m_mode)
            m_mode->setFocus();
        return;
    }
    // The hash's arbitrary order does not matter here, because the values were already judged
    // together. The access code goes through its own setter.
    for (auto it = entered.begin(); it != entered.end(); ++it) {
        if (it.key() == Item::AccessCode)
            m_settings.setAccessCode(it.value());
        else
            m_settings.setText(it.key(), it.value());
    }
    // By now the settings object holds the new values even if writing fails. The dialog stays open
    // with the entries in place, so saving can be tried again.
    if (!m_settings.save()) {
        Messages::error(QStringLiteral("Ayar dosyası yazılamadı: %1").arg(m_settings.path()));
        return;
    }
    accept();
}

bool ensureWorkstationSettings(WorkstationSettings& settings)
{
    // Complete settings return true without showing a window. Otherwise each round builds a new
    // dialog from what is missing at that moment. Launcher::exec() returns Rejected while the
    // program is ending, which also leaves this loop.
    while (!settings.isComplete()) {
        WorkstationSettingsDialog dialog(settings, settings.missing());
        if (Launcher::exec(dialog) != QDialog::Accepted)
            return false;
    }
    return true;
}

} // namespace yt::app
