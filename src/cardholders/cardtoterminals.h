#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CZKEM;
class SBXPC;
namespace yt::db
{
class Transaction;
}

// Writing a card holder's card to every terminal row (BAGLANTI) and removing it again, as the record
// window's "Tanımla" and "İptal" do. The brand of the first row decides for all rows.
namespace yt::cardholders
{

// "Kart No Tanım" as it is sent: trimmed of blanks and control characters; only when it holds a
// non-breaking space (anywhere, also at an end), that first one and then every blank are removed
// ("12 34" stays, "12\u00A034 56" and "12 34\u00A0" become "123456" and "1234").
QString KartNoTemizle(const QString& typed);

struct CardWriteResult {
    enum class Outcome {
        Done,       // every terminal took the call
        SomeFailed, // `failed` names the terminals that did not
        NotANumber, // a SMACKBIO card number that is no whole number: nothing was sent
    };
    Outcome outcome = Outcome::Done;
    QStringList failed; // CIHAZADI (or "SIRA n") of the terminals that did not take the call
    QString badNumber;  // the text that is no whole number
};

class CardToTerminals
{
public:
    CardToTerminals(yt::db::Transaction& transaction, CZKEM& zk, SBXPC& smackBio)
        : m_transaction(transaction), m_zk(zk), m_smackBio(smackBio)
    {
    }

    // "Tanımla": the card (already cleaned) for terminal user `userNumber` named `name`.
    CardWriteResult write(int userNumber, const QString& name, const QString& card);
    // "İptal": the card of terminal user `userNumber` removed.
    CardWriteResult remove(int userNumber);

    static QString emptyNumberText() { return QStringLiteral("Parmak/Kart No boş geçilemez"); }
    static QString writtenText() { return QStringLiteral("Cihaza Kart Numarası Tanımlandı"); }
    static QString removedText() { return QStringLiteral("Cihazın Kart Numarası Silindi"); }
    static QString removeQuestion()
    {
        return QStringLiteral(
            "Cihaz içerisinden kart numarası silinecektir. Bu işlem geri alınamaz. Devam etmek "
            "istiyor musunuz ?");
    }
    static QString removeTitle() { return QStringLiteral("Cihaz İçinden Tanımlı Kartı Silme"); }
    // What the window shows for a result: the Part's text when every terminal took the call, else the
    // terminals that did not.
    static QString resultText(const CardWriteResult& result, bool writing);

private:
    struct Row {
        int number = 0;
        int machine = 0;
        QString name;
        QString address;
        int port = 0;
    };
    // The terminal rows in table order and the brand of the first one.
    QList<Row> rows(QString* brand) const;

    yt::db::Transaction& m_transaction;
    CZKEM& m_zk;
    SBXPC& m_smackBio;
};

} // namespace yt::cardholders
