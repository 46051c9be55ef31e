#include "loginfixture.h"

#include "platform/app/messageservice.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/tcolor.h"
#include "shell/passagescreen.h"
#include "shell/passageview.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace
{

// Encodes an 8 by 8 single-colour image in memory. The colour later reveals which source a
// displayed picture came from: red for the database, green for the file and blue for the one shown
// before.
QByteArray pictureBytes(Qt::GlobalColor colour, const char* format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, so the array holds the complete encoded picture once
    // save() returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What the picture box shows, by its centre colour.
QString shown(const yt::ui::PictureBox& box)
{
    if (!box.hasPicture())
        return QStringLiteral("none");
    // The limits are wide because JPEG is lossy and the green of the file may come back slightly
    // changed. Sampling the centre keeps the result independent of the size of the picture.
    const QColor c =
        box.picture().toImage().pixelColor(box.picture().width() / 2, box.picture().height() / 2);
    if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
        return QStringLiteral("stored");
    if (c.green() > 100 && c.red() < 80 && c.blue() < 80)
        return QStringLiteral("file");
    if (c.blue() > 200 && c.red() < 80)
        return QStringLiteral("previous");
    return QStringLiteral("other");
}

// Answers the deletion question after moving the grid to another row, as a user clicking meanwhile would.
class MovingBackend : public yt::app::MessageBackend
{
public:
    // Runs inside message(), after the request is recorded and before the answer is returned,
    // which is exactly the time when the question is on screen.
    std::function<void()> whileAsked;
    yt::app::Button answer = yt::app::Button::Yes;
    QList<yt::app::MessageRequest> asked;

    yt::app::Button message(const yt::app::MessageRequest& request) override
    {
        asked << request;
        if (whileAsked)
            whileAsked();
        return answer;
    }
    // Returns no text, as for a cancelled input; the deletion test that uses this backend expects
    // only a message.
    std::optional<QString> input(const yt::app::InputRequest&) override { return std::nullopt; }
};

// The passage screen over the main file's ISLEM and BAGLANTI, with dm on the file.
struct ScreenFixture {
    // The member order is also the reverse order of destruction: the view goes first, then the
    // widgets and datasets it was given pointers to, and the login they depend on goes last.
    LoginFixture login;
    std::unique_ptr<yt::db::Dataset> passages, terminals;
    QLabel title;
    QWidget photo, fields, terminalArea, grid;
    std::unique_ptr<PassageView> view;

    // The login has to start here because open() uses dm and its transaction.
    ScreenFixture() { login.start(); }

    // Writes to the main file by its path and not through the screen's datasets, so rows must be
    // inserted before open() to be part of the first read.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        LoginFixture::exec(login.mainFile(), sql, values);
    }

    // Builds the view while both datasets are still closed, so it is connected before the first
    // rows arrive. Until this has run, view, passages and terminals are null.
    void open()
    {
        passages = std::make_unique<yt::db::Dataset>(*dm->Tr1);
        passages->setTable(QStringLiteral("ISLEM"));
        // Descending keys put the newest passage in row 0: with keys 1 to 3, row 0 is key 3 and
        // row 2 is key 1.
        passages->setOrderBy(QStringLiteral("SIRAKOD DESC"));
        terminals = std::make_unique<yt::db::Dataset>(*dm->Tr1);
        terminals->setTable(QStringLiteral("BAGLANTI"));
        terminals->setOrderBy(QStringLiteral("SIRA"));
        view = std::make_unique<PassageView>(*dm->Tr1, passages.get(), terminals.get(), &title,
                                             PassageView::Areas{&photo, &fields, &terminalArea, &grid});
        passages->open();
        terminals->open();
    }

    // Reads through the transaction passed in, so the caller decides whose view of the data is
    // checked. The deletion test passes one on a separate connection.
    QList<int> keys(yt::db::Transaction& tr)
    {
        yt::db::Query q(tr, QStringLiteral("select SIRAKOD from ISLEM order by SIRAKOD desc"));
        q.execute();
        QList<int> result;
        while (q.next())
            result << q.value(0).toInt();
        return result;
    }
};

// A cell of a grid's model by row and field.
QModelIndex cell(const yt::ui::DataGrid& grid, int row, const QString& field)
{
    const yt::ui::GridModel* model = grid.gridModel();
    int listed = 0;
    while (listed < model->columns().size() && model->columns().at(listed).field != field)
        ++listed;
    return model->index(row, model->modelColumn(listed));
}

// A cell without a colour of its own gives an invalid QColor, which the tests compare with
// QColor().
QColor background(const yt::ui::DataGrid& grid, int row, const QString& field)
{
    return cell(grid, row, field).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class TestPassageScreen : public QObject
{
    Q_OBJECT

private slots:
    // Passage rows are striped by their key, newest first; a terminal's status is lime only when connected.
    void colours_data()
    {
        QTest::addColumn<bool>("terminalList");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<quint32>("expected"); // TColor
        QTest::newRow("passage key 3 (first row) grey") << false << QVariant(3) << passagescreen::kStripeGrey;
        QTest::newRow("passage key 2 white") << false << QVariant(2) << passagescreen::kWhite;
        QTest::newRow("passage key 1 grey") << false << QVariant(1) << passagescreen::kStripeGrey;
        QTest::newRow("connected lime")
            << true << QVariant(QStringLiteral("Bağlandı")) << passagescreen::kLime;
        QTest::newRow("empty red") << true << QVariant(QString()) << passagescreen::kRed;
        QTest::newRow("null red") << true << QVariant() << passagescreen::kRed;
        QTest::newRow("failed red") << true << QVariant(QStringLiteral("Bağlanamadı")) << passagescreen::kRed;
        QTest::newRow("connected, padded by a CHAR column, lime")
            << true << QVariant(QStringLiteral("Bağlandı  ")) << passagescreen::kLime;
        QTest::newRow("connected after a blank red")
            << true << QVariant(QStringLiteral(" Bağlandı")) << passagescreen::kRed;
    }
    void colours()
    {
        QFETCH(bool, terminalList);
        QFETCH(QVariant, value);
        QFETCH(quint32, expected);
        ScreenFixture f;
        for (int key = 1; key <= 3; ++key)
            f.exec(QStringLiteral("insert into ISLEM (SIRAKOD) values (:P0)"), {key});
        f.exec(QStringLiteral("insert into BAGLANTI (SIRA, ACIKLAMA) values (1, :P0)"), {value});
        f.open();
        if (terminalList) {
            QCOMPARE(background(*f.view->terminalGrid(), 0, QStringLiteral("ACIKLAMA")),
                     yt::ui::fromTColor(expected));
            QCOMPARE(background(*f.view->terminalGrid(), 0, QStringLiteral("CIHAZADI")), QColor());
        } else {
            const int row = 3 - value.toInt();
            QCOMPARE(f.view->passageGrid()->value(row, QStringLiteral("SIRAKOD")).toInt(), value.toInt());
            for (const QString& field : {QStringLiteral("SIRAKOD"), QStringLiteral("ACIKLAMA")})
                QCOMPARE(background(*f.view->passageGrid(), row, field), yt::ui::fromTColor(expected));
            const yt::ui::GridModel* model = f.view->passageGrid()->gridModel();
            QCOMPARE(model->data(model->index(row, 0), Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::black));
        }
    }

    // An icon beside the passage kind, the three decisions and a connected terminal; none beside other texts.
    void icons_data()
    {
        QTest::addColumn<bool>("terminalList");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("icon");
        QTest::newRow("entry") << false << "ISLEMTIPI"
                               << "Giriş" << true;
        QTest::newRow("exit") << false << "ISLEMTIPI"
                              << "Çıkış" << true;
        QTest::newRow("other kind") << false << "ISLEMTIPI"
                                    << "Giriş / Çıkış" << false;
        QTest::newRow("granted") << false << "ACIKLAMA"
                                 << "Giriş İzni Verildi Teşekkürler" << true;
        QTest::newRow("refused") << false << "ACIKLAMA"
                                 << "Giriş Reddedildi" << true;
        QTest::newRow("exit granted") << false << "ACIKLAMA"
                                      << "Çıkış İzni Verildi Teşekkürler" << true;
        QTest::newRow("other decision") << false << "ACIKLAMA"
                                        << "Kart Tanımsız" << false;
        QTest::newRow("decision text in another column") << false << "ILGILIKISIAD"
                                                         << "Giriş Reddedildi" << false;
        QTest::newRow("connected") << true << "ACIKLAMA"
                                   << "Bağlandı" << true;
        QTest::newRow("not connected") << true << "ACIKLAMA"
                                       << "Bağlanamadı" << false;
        QTest::newRow("connected, padded by a CHAR column") << true << "ACIKLAMA"
                                                            << "Bağlandı   " << true;
    }
    void icons()
    {
        QFETCH(bool, terminalList);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, icon);
        ScreenFixture f;
        if (terminalList)
            f.exec(QStringLiteral("insert into BAGLANTI (SIRA, ACIKLAMA) values (1, :P0)"), {value});
        else
            f.exec(QStringLiteral("insert into ISLEM (SIRAKOD, %1) values (1, :P0)").arg(field), {value});
        f.open();
        const yt::ui::DataGrid* grid = terminalList ? f.view->terminalGrid() : f.view->passageGrid();
        const QVariant decoration = cell(*grid, 0, field).data(Qt::DecorationRole);
        QCOMPARE(!decoration.value<QIcon>().isNull(), icon);
    }

    // The photo of the row the grid moves to: the file by the terminal user number while the photo folder
    // exists, the stored picture without the folder, the previous picture for a row without a card holder.
    void photo_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("file"); // "picture", "garbage" or "" (no file)
        QTest::addColumn<QVariant>("personKey");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("file present") << true << "picture" << QVariant("7") << "1234"
                                      << "file" << false;
        // The file is always called 1234.jpg, so finding it for " 12 34 " requires blanks to be
        // removed inside the number as well as around it.
        QTest::newRow("blanks in the number") << true << "picture" << QVariant("7") << " 12 34 "
                                              << "file" << false;
        // Holder 7 does have a stored picture, but an existing folder rules it out, so the box
        // must be empty.
        QTest::newRow("file missing, stored ignored") << true << "" << QVariant("7") << "1234"
                                                      << "none" << false;
        QTest::newRow("not a picture") << true << "garbage" << QVariant("7") << "1234"
                                       << "none" << true;
        QTest::newRow("empty number") << true << "picture" << QVariant("7") << ""
                                      << "none" << false;
        QTest::newRow("no folder: stored") << false << "" << QVariant("7") << "1234"
                                           << "stored" << false;
        QTest::newRow("no card holder keeps the previous") << true << "picture" << QVariant() << "1234"
                                                           << "previous" << false;
        // No holder has key 99, so there is no stored picture to show. Unlike a passage with a
        // null key, this clears the box and doesn't keep the previous picture.
        QTest::newRow("unknown card holder, no folder") << false << "" << QVariant("99") << "1234"
                                                        << "none" << false;
    }
    void photo()
    {
        QFETCH(bool, folder);
        QFETCH(QString, file);
        QFETCH(QVariant, personKey);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        QFETCH(bool, errorShown);
        ScreenFixture f;
        const QString photos = f.login.root.filePath(QStringLiteral("FOTOGRAFLAR"));
        if (folder)
            QVERIFY(QDir().mkpath(photos));
        // The file is written into the photo folder, so a data row that names a file must also ask
        // for the folder.
        if (!file.isEmpty()) {
            QFile out(photos + QStringLiteral("/1234.jpg"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file == QLatin1String("picture") ? pictureBytes(Qt::green, "JPG")
                                                       : QByteArray("no picture"));
        }
        f.exec(QStringLiteral("insert into KART (SIRA, RESIM) values (7, :P0)"),
               {pictureBytes(Qt::red, "PNG")});
        f.exec(QStringLiteral("insert into ISLEM (SIRAKOD, ILGILIKISIKOD, PARMAKIZINO) values (1, :P0, :P1)"),
               {personKey, number});
        // This second passage has no card holder and, having the higher key, is in row 0. The
        // passage under test is then in row 1, so the test has to move to it.
        f.exec(QStringLiteral("insert into ISLEM (SIRAKOD) values (2)"));
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        f.open();
        f.title.setText(QStringLiteral("Merkez"));
        // Set after open(), because the view doesn't exist earlier, and before the move, so blue
        // afterwards means that the move left the picture alone.
        f.view->photo()->setData(pictureBytes(Qt::blue, "PNG"));

        f.view->passageGrid()->setCurrentRow(1);
        // Confirms that the dataset followed the grid to key 1; without that, the photo checks
        // would be about the wrong passage.
        QCOMPARE(f.passages->value(QStringLiteral("SIRAKOD")).toInt(), 1);
        // Lets events already posted by the move be handled before the result is read.
        QCoreApplication::processEvents();
        QCOMPARE(shown(*f.view->photo()), expected);
        // The heading set above must be empty after the move in all cases, even when the previous
        // picture is kept.
        QCOMPARE(f.title.text(), QString());
        // Checks only whether some box contains the word for an unreadable picture, so a row
        // without an error doesn't prove that no box appeared.
        QCOMPARE(boxes.texts().join(QString()).contains(QStringLiteral("okunamadı")), errorShown);
    }

    // "Satır Sil" deletes the row that was current when it was chosen, even when the grid moved while the
    // question was open; the list is then read again on its newest row.
    void deletion_data()
    {
        // The button is passed as an int, which test data can hold without registering the enum
        // type, and is converted back in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("yes") << int(yt::app::Button::Yes) << QList<int>{3, 1};
        QTest::newRow("no") << int(yt::app::Button::No) << QList<int>{3, 2, 1};
    }
    void deletion()
    {
        QFETCH(int, answer);
        QFETCH(QList<int>, left);
        ScreenFixture f;
        for (int key = 1; key <= 3; ++key)
            f.exec(QStringLiteral("insert into ISLEM (SIRAKOD) values (:P0)"), {key});
        f.open();
        // Row 1 holds key 2, the passage that must be deleted. While the question is open, the
        // grid moves to row 2, which holds key 1. Deleting whatever is current after the answer
        // would leave 3 and 2 instead of the expected 3 and 1.
        f.view->passageGrid()->setCurrentRow(1);
        MovingBackend boxes;
        boxes.answer = yt::app::Button(answer);
        boxes.whileAsked = [&f] { f.view->passageGrid()->setCurrentRow(2); };
        // Declared after the backend it refers to, so it is removed first and no box can reach a
        // destroyed backend.
        yt::app::ScopedMessageBackend scoped(boxes);

        f.view->SatrSil1Click();

        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked.first().text,
                 QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"));
        QCOMPARE(boxes.asked.first().icon, yt::app::Icon::Warning);
        // A second connection sees only committed changes, so the deletion must have been
        // committed and not merely be visible in the screen's own transaction.
        auto other = yt::testsupport::openTestDatabase(f.login.mainFile());
        yt::db::Transaction tr(*other);
        QCOMPARE(f.keys(tr), left);
        if (answer == int(yt::app::Button::Yes)) {
            // After a deletion the list stands on the newest row again, and key 1 has moved up
            // from row 2 to row 1, which shows that the grid no longer holds the deleted passage.
            QCOMPARE(f.passages->currentRow(), 0);
            QCOMPARE(f.view->passageGrid()->value(1, QStringLiteral("SIRAKOD")).toInt(), 1);
        }
    }

    // The grid over a million passages opens on the newest one having read only a block of them.
    void millionRowsReadInBlocks()
    {
        // The digits 0, 0, 0, 0, 4, 2 give key 43, and six nines give 999,999 + 1 = 1,000,000. A
        // single statement creates the rows inside the database, which avoids a million separate
        // inserts.
        ScreenFixture f;
        // Six digits of ten values each: keys 1 to 1,000,000.
        f.exec(
            QStringLiteral("insert into ISLEM (SIRAKOD, ILGILIKISIAD) with recursive d(n) as (select 0 from "
                           "rdb$database union all select n + 1 from d where n < 9) select a.n * 100000 + "
                           "b.n * 10000 + c.n * 1000 + e.n * 100 + g.n * 10 + h.n + 1, 'Ad' from d a, d b, "
                           "d c, d e, d g, d h"));
        f.open();
        // The grid gets a fixed size, is shown and has its events handled, so the rows needed to
        // fill a real window are requested before anything is counted.
        f.grid.resize(800, 600);
        f.grid.show();
        QCoreApplication::processEvents();
        QCOMPARE(f.view->passageGrid()->value(0, QStringLiteral("SIRAKOD")).toInt(), 1000000);
        // Opening may make at most 200 rows known to the model; the actual count is printed if the
        // limit is exceeded.
        QVERIFY2(f.view->passageLink()->model()->rowCount() <= 200,
                 qPrintable(QString::number(f.view->passageLink()->model()->rowCount())));
        // The dataset is checked as well as the model, since it could have read far more than it
        // passed on. Fewer than 1000 fetched rows, with the end not reached, means that the rest
        // is still unread.
        QVERIFY(f.passages->fetchedRows() < 1000);
        QVERIFY(!f.passages->allFetched());
    }
};

QTEST_MAIN(TestPassageScreen)
#include "tst_passagescreen.moc"
