/*
 * Checks static helpers of Tdm that need no module and no database: deriving a bitmap name,
 * shrinking a picture, replacing text and moving the focus on Enter. ResimKucult() writes its
 * result under the name rule that bitmapName() pins down, so the picture tests set up matching jpg
 * and bmp folders. The focus test shows a real window and therefore needs the full application
 * object that QTEST_MAIN creates here.
 */
#include "shell/dmpas.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// m_dir lives as long as the test object, so files stay between data rows; resimKucult() writes
// the same ali.JPG and ali.bmp again for each size.
class TestDmRoutines : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void bitmapName_data()
    {
        QTest::addColumn<QString>("jpeg");
        QTest::addColumn<QString>("bitmap");
        // The replacement covers the whole path, folders included: jpgler becomes bmpler just as
        // the extension becomes bmp.
        QTest::newRow("whole path") << "C:\\Foto\\jpgler\\ali.JPG"
                                    << "C:\\Foto\\bmpler\\ali.bmp";
        QTest::newRow("any case") << "/a/JpG/b.Jpg"
                                  << "/a/bmp/b.bmp";
        // "jpeg" does not contain "jpg", so nothing is replaced. The ending is appended instead,
        // which keeps the bitmap from overwriting its own source.
        QTest::newRow("jpeg keeps the picture") << "x.jpeg"
                                                << "x.jpeg.bmp";
        QTest::newRow("no jpg keeps the picture") << "resim.JPE"
                                                  << "resim.JPE.bmp";
    }
    void bitmapName()
    {
        QFETCH(QString, jpeg);
        QFETCH(QString, bitmap);
        QCOMPARE(Tdm::BitmapAdi(jpeg), bitmap);
    }

    void resimKucult_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("small");
        // The width becomes 200 and the height follows in proportion, so a smaller picture is
        // enlarged: 50 * 200 / 100 = 100.
        QTest::newRow("100x50") << QSize(100, 50) << QSize(200, 100);
        QTest::newRow("640x480") << QSize(640, 480) << QSize(200, 150);
        // Fractions are cut off, not rounded: 200 * 200 / 300 = 133.3 gives 133, and the portrait
        // row's 70 * 200 / 30 = 466.7 gives 466.
        QTest::newRow("300x200 truncates") << QSize(300, 200) << QSize(200, 133);
        QTest::newRow("portrait") << QSize(30, 70) << QSize(200, 466);
    }
    void resimKucult()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, small);
        // Both folders have to exist beforehand; resimKucultFailures() shows that a missing bitmap
        // folder is an error and is not created.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Foto/jpgler"))));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Foto/bmpler"))));
        const QString jpeg = m_dir.filePath(QStringLiteral("Foto/jpgler/ali.JPG"));
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(jpeg, "JPEG"));

        const QString bitmap = Tdm::ResimKucult(jpeg);
        QCOMPARE(bitmap, m_dir.filePath(QStringLiteral("Foto/bmpler/ali.bmp")));
        QImageReader reader(bitmap);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage written = reader.read();
        QCOMPARE(written.size(), small);
        // JPEG loses some precision, so the red at the centre may be off by up to 15 from 255. The
        // check shows that the picture's content was carried over and not only its size.
        QVERIFY(qAbs(qRed(written.pixel(small.width() / 2, small.height() / 2)) - 255) < 16);
    }

    void resimKucultFailures()
    {
        const QString notJpeg = m_dir.filePath(QStringLiteral("bos.jpg"));
        QFile f(notJpeg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        // Closed by hand so that the text is on disk before ResimKucult() tries to decode it.
        f.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Tdm::ResimKucult(notJpeg));

        // The bitmap's folder (the path with "bmp" for "jpg") does not exist: the error says so.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("jpgonly"))));
        // The source is a real JPEG, so decoding works and only the target fails: bmponly/a.bmp
        // has no folder.
        const QString jpeg = m_dir.filePath(QStringLiteral("jpgonly/a.jpg"));
        QImage image(QSize(10, 10), QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(jpeg, "JPEG"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Tdm::ResimKucult(jpeg));
    }

    void hepsiniDegistir_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("every occurrence") << "aXbXc"
                                          << "X"
                                          << "Y"
                                          << "aYbYc";
        QTest::newRow("not found") << "abc"
                                   << "X"
                                   << "Y"
                                   << "abc";
        // Only the small ş is replaced; the capital Ş at the front stays.
        QTest::newRow("letter case matters") << "Şaşkın"
                                             << "ş"
                                             << "S"
                                             << "ŞaSkın";
        // After a replacement the joined text is searched again: aabb loses its inner ab, the
        // remaining a and b meet as a new ab, and that goes too.
        QTest::newRow("search restarts") << "aabb"
                                         << "ab"
                                         << ""
                                         << "";
        QTest::newRow("longer replacement") << "i.i"
                                            << "."
                                            << "--"
                                            << "i--i";
        // An empty search text would match at every position, so the source must come back
        // unchanged.
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "Y"
                                    << "abc";
        // Inserted text must not be searched again. Each original a is doubled once; looking into
        // the replacement would find a new a every time and never finish.
        QTest::newRow("replacement holds find") << "aXa"
                                                << "a"
                                                << "aa"
                                                << "aaXaa";
    }
    void hepsiniDegistir()
    {
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(Tdm::HepsiniDegistir(source, find, replacement), result);
    }

    void enterMovesFocusAndLeavesTheKey_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<int>("to");
        // The columns from and to are positions in the list of edits. Leaving the last one wraps
        // around, so 2 leads to 0.
        QTest::newRow("enter in last edit") << 2 << QChar(13) << 0;
        QTest::newRow("enter in first edit") << 0 << QChar(13) << 1;
        QTest::newRow("another key") << 1 << QChar('a') << 1;
    }
    void enterMovesFocusAndLeavesTheKey()
    {
        QFETCH(int, from);
        QFETCH(QChar, key);
        QFETCH(int, to);
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QList<QLineEdit*> edits;
        for (int i = 0; i < 3; ++i) {
            // Without an explicit tab order Qt follows the order of creation, so the list index is
            // also the position in the focus chain.
            edits.append(new QLineEdit(&form));
            layout->addWidget(edits.last());
        }
        form.show();
        // focusWidget() reports a widget only while its window is active, so the test has to wait
        // for that before setting the focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edits[from]->setFocus();
        // A separate variable is passed so that a change to the key would show against `key`; the
        // Enter must still be there for the caller afterwards.
        QChar typed = key;
        Tdm::EnterIleIlerle(edits[from], typed);
        QCOMPARE(typed, key);
        QCOMPARE(QApplication::focusWidget(), edits[to]);
    }
};

QTEST_MAIN(TestDmRoutines)
#include "tst_dmroutines.moc"
