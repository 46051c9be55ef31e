/*
 * Builds the data module that the rest of the program reaches through the global dm. It opens two
 * connections to the same main file, each with its own transaction: database with Tr1 serves IBreg
 * and IBPER, and IBDatabase1 with IBTransaction1 serves IBKOOP, from which settingsColumn() reads.
 * repointDatabase() moves only the first connection to another file, so the settings keep coming
 * from the file opened at the start. The remaining methods are helpers for file names, pictures,
 * text and keys.
 */
#include "shell/dmpas.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/nameregistry.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/schemacheck.h"
#include "platform/db/transaction.h"
#include "platform/sys/databaselocator.h"
#include "platform/sys/workstationsettings.h"

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QWidget>

#include <stdexcept>

Tdm* dm = nullptr;

namespace
{

yt::db::ConnectParams connectParams(const yt::sys::DatabaseTarget& target, const QString& password)
{
    if (target.kind == yt::sys::DatabaseTarget::Kind::Unreachable)
        throw yt::db::DbError(QStringLiteral("Veritabanı dosyasına ulaşılamıyor: geçersiz adres."));
    yt::db::ConnectParams params;
    params.connection = target.attachName;
    params.password = password;
    return params;
}

} // namespace

Tdm::Tdm(const yt::sys::WorkstationSettings& settings, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));
    const yt::sys::DatabaseLocator locator(settings);
    // An unreachable address throws here, before any component exists that would need releasing.
    const yt::db::ConnectParams params = connectParams(locator.localMainFile(), settings.dbPassword());

    database = new yt::db::Database(this);
    database->setObjectName(QStringLiteral("database"));
    Tr1 = new yt::db::Transaction(*database, this);
    Tr1->setObjectName(QStringLiteral("Tr1"));
    IBDatabase1 = new yt::db::Database(this);
    IBDatabase1->setObjectName(QStringLiteral("IBDatabase1"));
    IBTransaction1 = new yt::db::Transaction(*IBDatabase1, this);
    IBTransaction1->setObjectName(QStringLiteral("IBTransaction1"));

    IBKOOP = new yt::db::Dataset(*IBTransaction1, this);
    IBKOOP->setObjectName(QStringLiteral("IBKOOP"));
    IBKOOP->setTable(QStringLiteral("KOOPERATIF"));
    IBKOOP->setOrderBy(QStringLiteral("BLGLKODU"));

    IBreg = new yt::db::Dataset(*Tr1, this);
    IBreg->setObjectName(QStringLiteral("IBreg"));
    IBreg->setSelect(QStringLiteral(
        "select BLGLKODU, UNVANI, ADI_SOYADI, TEL1, TEL2, FAX, VERGI_DR, VERGI_NO, ADRESI, TCKIMLIK, DOGYER, "
        "DOGTAR, VERGIDAIRE, VERGINO, ODA, TEL, TEL3, CEP, EMAIL, RESIM, REGISTER, AKTIF, FAIZORANI, "
        "FAIZTIPI, "
        "OPSIYONGUN, SAYAC, LOGO from KOOPERATIF order by BLGLKODU"));

    // IBreg and IBPER are only prepared here; of the three datasets, the constructor opens just
    // IBKOOP.
    IBPER = new yt::db::Dataset(*Tr1, this);
    IBPER->setObjectName(QStringLiteral("IBPER"));
    IBPER->setSelect(QStringLiteral("select * from PERSONEL"));

    try {
        database->open(params);
        // A main file older than the program fails at its first new table: it is refused here, once.
        yt::db::requireCurrentSchema(*database);
        IBDatabase1->open(params);
        Tr1->start();
        IBTransaction1->start();
        IBKOOP->open();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the components
        // are released here, in the order they need.
        releaseComponents();
        throw;
    }

    m_name = std::make_unique<yt::app::RegisteredName>(QStringLiteral("dm"), this);
    // Set last, so a failed start leaves dm as it was and nobody reaches a half-opened module.
    dm = this;
}

Tdm::~Tdm()
{
    // Another Tdm may have taken over dm since; its pointer must stay.
    if (dm == this)
        dm = nullptr;
    m_name.reset();
    releaseComponents();
}

void Tdm::releaseComponents()
{
    // Datasets before their transactions, transactions before their attachments.
    auto drop = [](auto*& component) {
        // Deleting a null pointer does nothing and each pointer is cleared afterwards, so a
        // repeated call does no harm. The components have this object as parent; deleting them
        // here keeps Qt from destroying them later in its own order.
        delete component;
        component = nullptr;
    };
    drop(IBPER);
    drop(IBreg);
    drop(IBKOOP);
    drop(IBTransaction1);
    drop(Tr1);
    drop(IBDatabase1);
    drop(database);
}

QString Tdm::BitmapAdi(const QString& DosyaAdi)
{
    static const QRegularExpression jpg(QStringLiteral("jpg"), QRegularExpression::CaseInsensitiveOption);
    QString name = DosyaAdi;
    // "a.JPG" gives "a.bmp"; "a.jpeg" does not match and becomes "a.jpeg.bmp" below.
    name.replace(jpg, QStringLiteral("bmp"));
    // A name without "jpg" would make the bitmap overwrite the picture it was made from.
    if (name == DosyaAdi)
        name += QStringLiteral(".bmp");
    return name;
}

QString Tdm::ResimKucult(const QString& DosyaAdi)
{
    QImageReader reader(DosyaAdi, "jpeg");
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0)
        throw std::runtime_error(
            QStringLiteral("Resim okunamadı: %1 (%2)").arg(DosyaAdi, reader.errorString()).toStdString());
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // The width becomes 200 and the height follows in proportion, rounded down: 800 x 600 gives
    // 600 * 200 / 800 = 150. Narrower pictures are enlarged the same way.
    const int height = picture.height() * 200 / picture.width();
    const QImage small = picture.scaled(200, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString bitmap = BitmapAdi(DosyaAdi);
    if (!small.save(bitmap, "BMP"))
        throw std::runtime_error(QStringLiteral("Dosya oluşturulamadı: %1").arg(bitmap).toStdString());
    return bitmap;
}

QString Tdm::HepsiniDegistir(const QString& Kaynak, const QString& Bul, const QString& Degistir)
{
    // The search starts again from the beginning after each replacement. An empty text to find, or a
    // replacement that contains it, would never end that way: those get one left-to-right pass.
    if (Bul.isEmpty())
        return Kaynak;
    QString result = Kaynak;
    if (Degistir.contains(Bul))
        return result.replace(Bul, Degistir);
    // Searching from the start also finds matches that a replacement has just formed: "aa" to "a"
    // turns "aaaa" into "aaa", "aa" and finally "a", where a single pass would stop at "aa".
    for (qsizetype at = result.indexOf(Bul); at >= 0; at = result.indexOf(Bul)) {
        result.remove(at, Bul.size());
        result.insert(at, Degistir);
    }
    return result;
}

void Tdm::EnterIleIlerle(QWidget* Sender, QChar& Key)
{
    if (Key == QChar(13) && Sender)
        yt::app::moveToNextControl(Sender->window());
}

QString Tdm::settingsColumn(const QString& column) const
{
    if (!IBKOOP->isOpen())
        IBKOOP->open();
    // Reads the row the dataset stands on; a table without rows gives an empty text.
    return IBKOOP->currentRow() >= 0 ? IBKOOP->value(column).toString() : QString();
}

void Tdm::commitRetaining()
{
    Tr1->commitRetaining();
}

void Tdm::hardCommit()
{
    Tr1->hardCommit();
    // Callers can count on Tr1 being active afterwards, whether or not the hard commit ended it.
    if (!Tr1->isActive())
        Tr1->start();
    Tr1->commitRetaining();
}

void Tdm::repointDatabase(const yt::sys::DatabaseTarget& target)
{
    const yt::db::ConnectParams previous = database->params();
    yt::db::ConnectParams next = previous;
    // Pending work is committed on the old file before its connection closes. A failure here
    // leaves both the connection and AktifKoopKodu untouched.
    if (database->isConnected())
        Tr1->commitRetaining();
    try {
        // Inside the try, so an unreachable target also clears AktifKoopKodu, though the old
        // connection is still open then.
        next = connectParams(target, previous.password);
        database->close();
        database->open(next);
        // A file older than the program counts as one that cannot be opened: every polling pass and
        // window would fail on it.
        yt::db::requireCurrentSchema(*database);
    } catch (const std::exception&) {
        AktifKoopKodu.clear();
        // Closes the new file if it opened but failed the schema check; the old file is then
        // opened again. If the new file never opened, only the reopening is needed. The caller
        // gets the original error, unless reopening the old file fails too and throws its own.
        if (database->isConnected() && database->connectionString() != previous.connection)
            database->close();
        if (!database->isConnected() && !previous.connection.isEmpty())
            database->open(previous);
        throw;
    }
}
