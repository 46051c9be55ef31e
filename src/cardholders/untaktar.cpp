/*
 * Runs the thirteen-column import and three update commands from one window of text boxes. The
 * constructor builds the form, registers the update commands and finishes the base window's setup.
 * A run that needs pasted data first gathers the boxes into one column set, then hands a callback
 * to the base class, which supplies the PersonnelImport to work on.
 */
#include "cardholders/untaktar.h"

#include "cardholders/personnelimport.h"
#include "platform/app/messageservice.h"
#include "platform/ui/commandregistry.h"
#include "ui_untaktar.h"

Tfrmaktar* frmaktar = nullptr;

using yt::cardholders::PersonnelImport;

Tfrmaktar::Tfrmaktar(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent,
                     const yt::app::AccessGuard& guard)
    : ImportModuleWindow(transaction, koopId, QStringLiteral("Tfrmaktar"), QStringLiteral("Data Alma Modülü"),
                         parent),
      m_ui(std::make_unique<Ui::AktarForm>())
{
    // The global follows the window constructed last.
    frmaktar = this;
    // The boxes exist only after setupUi, so the focus proxy and everything else that touches m_ui
    // must come later.
    m_ui->setupUi(body());
    setFocusProxy(m_ui->adi);
    const QString category = commandCategory();
    commands().add(QStringLiteral("Guncelle200"), QStringLiteral("200"), category, [this] { Guncelle200(); });
    commands().add(QStringLiteral("MiktarGuncelle"), QStringLiteral("Miktar Güncelle"), category,
                   [this] { MiktarGuncelle(); });
    commands().add(QStringLiteral("GrupGuncelle"), QStringLiteral("Grup Güncelle"), category,
                   [this] { GrupGuncelle(); });
    finishSetUp(QSize(1200, 560), guard);
}

// Must stay in this file: the unique_ptr needs the complete Ui::AktarForm to delete it, and the
// header only declares that type.
Tfrmaktar::~Tfrmaktar()
{
    // A newer window may have taken over the global; clearing it unconditionally would lose that
    // one.
    if (frmaktar == this)
        frmaktar = nullptr;
}

namespace
{
// The order is the contract of setColumnTexts: text 0 goes to "adi", text 12 to "kartSeriNo".
QList<QPlainTextEdit*> boxes(const Ui::AktarForm& ui)
{
    return {ui.adi,   ui.soyadi, ui.parmakIziNo, ui.sirket,    ui.departman, ui.bolum,     ui.tcKimlik,
            ui.grubu, ui.cepTel, ui.tipi,        ui.baslangic, ui.bitis,     ui.kartSeriNo};
}
} // namespace

void Tfrmaktar::setColumnTexts(const QStringList& texts)
{
    // QStringList::value gives an empty string past the end, so a short list clears the remaining
    // boxes: two texts fill the first two and empty the other eleven. Texts beyond the thirteenth
    // are ignored.
    const QList<QPlainTextEdit*> all = boxes(*m_ui);
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->setPlainText(texts.value(i));
}

yt::cardholders::FullImportColumns Tfrmaktar::columns() const
{
    // The values are matched by position, so this order must follow FullImportColumns; swapping
    // two lines would put one column's data into another without a compile error.
    const Ui::AktarForm& u = *m_ui;
    return {pastedColumn(u.adiEtiket, u.adi),
            pastedColumn(u.soyadiEtiket, u.soyadi),
            pastedColumn(u.parmakIziNoEtiket, u.parmakIziNo),
            pastedColumn(u.sirketEtiket, u.sirket),
            pastedColumn(u.departmanEtiket, u.departman),
            pastedColumn(u.bolumEtiket, u.bolum),
            pastedColumn(u.tcKimlikEtiket, u.tcKimlik),
            pastedColumn(u.grubuEtiket, u.grubu),
            pastedColumn(u.cepTelEtiket, u.cepTel),
            pastedColumn(u.tipiEtiket, u.tipi),
            pastedColumn(u.baslangicEtiket, u.baslangic),
            pastedColumn(u.bitisEtiket, u.bitis),
            pastedColumn(u.kartSeriNoEtiket, u.kartSeriNo)};
}

void Tfrmaktar::VeriAktarimiBaslat()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    // The callback captures the local columns by reference, so it must run before this method
    // returns.
    importAndReport([&](PersonnelImport& import) { import.importFull(pasted); });
}

void Tfrmaktar::update(const Work& work)
{
    // The completion message appears only when runImport returns true.
    if (runImport(work))
        yt::app::Messages::plain(PersonnelImport::updatedText());
}

void Tfrmaktar::Guncelle200()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    update([&](PersonnelImport& import) { import.updateDepartments(pasted); });
}

void Tfrmaktar::MiktarGuncelle()
{
    // Works without the pasted columns, so the boxes are not read.
    update([](PersonnelImport& import) { import.updateQuantities(); });
}

void Tfrmaktar::GrupGuncelle()
{
    const yt::cardholders::FullImportColumns pasted = columns();
    update([&](PersonnelImport& import) { import.updateGroups(pasted); });
}
