/*
 * Tests the form editors without a database. RowsBinding plays the current row: go() announces a
 * row, the bound editors show it, and what the user changes comes back through setValue(), which
 * records the write and announces the field again. Tests of bound editors plant values in rows,
 * move with go(), type or click, then compare rows and writes; moving between rows must leave
 * writes empty. The date, time and number typing tables use unbound editors and check only how
 * text becomes a value.
 */
#include "platform/app/scriptedmessagebackend.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/truefalsecheckbox.h"

#include <QBuffer>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::ui;

namespace
{

// A current-row source of a few rows, with column widths, that records every write.
class RowsBinding : public FieldBinding
{
public:
    // Tests plant values here directly. That emits nothing and is not recorded in writes, so go()
    // has to follow before an editor shows the change.
    QList<QHash<QString, QVariant>> rows;
    QHash<QString, int> sizes;
    // Field names in the order they were written, repeated when a field is written again, so the
    // size also tells of a needless second write.
    QStringList writes;
    // -1 stands for no row, the state before the first go().
    int current = -1;

    // Emits even when the row stays the same, which lets a test call go(0) twice to have a planted
    // value shown.
    void go(int row)
    {
        current = row;
        emit currentRowChanged();
    }
    bool hasCurrentRow() const override { return current >= 0 && current < rows.size(); }
    // Needs a current row, since at() does not accept an index out of range. A field the row lacks
    // gives an invalid QVariant, not an error.
    QVariant value(const QString& field) const override { return rows.at(current).value(field); }
    bool setValue(const QString& field, const QVariant& value) override
    {
        // Stored before the signal goes out, so that an editor reading value() in answer to
        // fieldChanged gets the new value.
        rows[current][field] = value;
        writes.append(field);
        emit fieldChanged(field); // as a dataset tells its editors
        return true;
    }
    // A field missing from sizes gives 0, meaning no width is known; cardHolders() sets one for
    // ADI alone.
    int fieldSize(const QString& field) const override { return sizes.value(field); }
};

// Two contrasting rows: the first has ordinary values, the second a lower-case "true", an empty
// date and a company that the combo's table does not have. The parent deletes the binding together
// with the form, so tests do not free it.
RowsBinding* cardHolders(QObject* parent)
{
    auto* b = new RowsBinding;
    b->setParent(parent);
    b->rows = {
        {{"ADI", "Ali"},
         {"HAFTALIK", "True"},
         {"BASTAR", QDate(2024, 1, 2)},
         {"SIRKETI", "Merkez"},
         {"MIKTAR", 2}},
        {{"ADI", "Ayşe"},
         {"HAFTALIK", "true"},
         {"BASTAR", QVariant()},
         {"SIRKETI", "Yok Böyle"},
         {"MIKTAR", 0}},
    };
    b->sizes = {{"ADI", 20}};
    return b;
}

} // namespace

// Has no init() and no members: each test builds its own form and binding, so a planted value or a
// recorded write cannot reach another test or data row.
class TestEditors : public QObject
{
    Q_OBJECT
private slots:
    void lineEditFollowsRowAndLimitsLength();
    void twoEditorsOfOneField();
    void checkBoxWritesTrueFalse_data();
    void checkBoxWritesTrueFalse();
    void dateEditTyping_data();
    void dateEditTyping();
    void timeEditTyping_data();
    void timeEditTyping();
    void refusedValueNamesTheField_data();
    void refusedValueNamesTheField();
    void dateEditBinding();
    void dateBoxGoesWithItsFocus();
    void comboFromDefinitions();
    void numberTyping_data();
    void numberTyping();
    void numberBinding();
    void spinBinding();
    void pictureBox();
    void lookupBoxDoubleClick();
    void lookupBoxFindsWhatIsTyped();
};

void TestEditors::lineEditFollowsRowAndLimitsLength()
{
    QWidget form;
    auto* b = cardHolders(&form);
    auto* name = new QLineEdit(&form);
    FieldLink::bind(name, b, "ADI");
    // Bound but without a current row, the box is empty.
    QCOMPARE(name->text(), "");
    b->go(0);
    QCOMPARE(name->text(), "Ali");
    QCOMPARE(name->maxLength(), 20);
    b->go(1);
    QCOMPARE(name->text(), QString::fromUtf8("Ayşe"));
    QVERIFY(b->writes.isEmpty()); // showing rows writes nothing

    QTest::keyClicks(name, "X");
    emit name->editingFinished();
    QCOMPARE(b->rows[1]["ADI"].toString(), QString::fromUtf8("AyşeX"));
    // The key typed and the leaving of the box together make a single write; editingFinished must
    // not store the same text again.
    QCOMPARE(b->writes, QStringList{"ADI"});
}

void TestEditors::twoEditorsOfOneField()
{
    QWidget form;
    auto* b = cardHolders(&form);
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    FieldLink::bind(first, b, "ADI");
    FieldLink::bind(second, b, "ADI");
    b->go(0);
    QTest::keyClicks(first, "ye");
    emit first->editingFinished();
    // Taken as a base, because how many writes five letters typed in two boxes cause is not the
    // point here; only a later increase is.
    const qsizetype written = b->writes.size();
    QVERIFY(written > 0);
    // Two mistakes would show: writing back an old "Ali" changes the value, and writing "Aliye"
    // again raises the count.
    emit second->editingFinished(); // left without a change: keeps what the first wrote
    QCOMPARE(b->rows[0]["ADI"].toString(), "Aliye");
    QCOMPARE(b->writes.size(), written);
}

// On means exactly "True", with trailing blanks ignored. " True", "true" and "1" are shown as off,
// so a click on them turns the box on and stores "True", while a click on the padded one stores
// "False".
void TestEditors::checkBoxWritesTrueFalse_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shownOn");
    QTest::addColumn<QString>("afterClick");
    QTest::newRow("True") << QVariant("True") << true << "False";
    QTest::newRow("padded by a CHAR column") << QVariant("True      ") << true << "False";
    QTest::newRow("leading blank") << QVariant(" True") << false << "True";
    QTest::newRow("lower case") << QVariant("true") << false << "True";
    QTest::newRow("False") << QVariant("False") << false << "True";
    QTest::newRow("empty") << QVariant() << false << "True";
    QTest::newRow("one") << QVariant("1") << false << "True";
}

void TestEditors::checkBoxWritesTrueFalse()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, shownOn);
    QFETCH(QString, afterClick);
    QWidget form;
    auto* b = cardHolders(&form);
    b->rows[0]["HAFTALIK"] = stored;
    auto* box = new TrueFalseCheckBox("Haftalık", &form);
    FieldLink::bind(box, b, "HAFTALIK");
    b->go(0);
    QCOMPARE(box->isChecked(), shownOn);
    // Showing a value such as "true" as off must not rewrite it; the stored text changes only with
    // the click.
    QVERIFY(b->writes.isEmpty());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCOMPARE(b->rows[0]["HAFTALIK"].toString(), afterClick);
}

// The test starts from 2 January 2024, so that is the date expected wherever a text is refused. An
// accepted text is rewritten in the fixed form: "1.3.2024" becomes "01.03.2024".
void TestEditors::dateEditTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fixed form") << "15.03.2024"
                                << "15.03.2024" << QDate(2024, 3, 15) << true;
    QTest::newRow("short form") << "1.3.2024"
                                << "01.03.2024" << QDate(2024, 3, 1) << true;
    // Emptying is no mistake: it is accepted and leaves the editor without a date.
    QTest::newRow("emptied") << ""
                             << "" << QDate() << true;
    // A text that is no date is refused: the value stays the last one, the text stays for correction.
    QTest::newRow("impossible day") << "31.02.2024"
                                    << "31.02.2024" << QDate(2024, 1, 2) << false;
    QTest::newRow("impossible month") << "32.13.2025"
                                      << "32.13.2025" << QDate(2024, 1, 2) << false;
    QTest::newRow("text") << "yarın"
                          << "yarın" << QDate(2024, 1, 2) << false;
}

void TestEditors::dateEditTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    NullableDateEdit edit;
    edit.setDate(QDate(2024, 1, 2));
    // Sets the text alone; commit() is what reads it and accepts or refuses it.
    edit.lineEdit()->setText(typed);
    QCOMPARE(edit.commit(), accepted);
    QCOMPARE(edit.lineEdit()->text(), shown);
    QCOMPARE(edit.date(), date);
    // After "31.02.2024" the old date is still held, so the editor is not null although its text
    // is no date.
    QCOMPARE(edit.isNull(), !date.isValid());
}

// Seconds may be left out and are filled with zeros: "8:30" becomes "08:30:00". Hour 24 is refused
// and not taken as midnight, and refused rows keep the 12:00 the test starts from.
void TestEditors::timeEditTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("full") << "08:05:09"
                          << "08:05:09" << QTime(8, 5, 9) << true;
    QTest::newRow("minutes only") << "8:30"
                                  << "08:30:00" << QTime(8, 30) << true;
    QTest::newRow("emptied") << ""
                             << "" << QTime() << true;
    QTest::newRow("hour 24") << "24:00:00"
                             << "24:00:00" << QTime(12, 0) << false;
    QTest::newRow("hour 25, minute 99") << "25:99:00"
                                        << "25:99:00" << QTime(12, 0) << false;
}

void TestEditors::timeEditTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QTime, time);
    QFETCH(bool, accepted);
    NullableTimeEdit edit;
    edit.setTime(QTime(12, 0));
    edit.lineEdit()->setText(typed);
    QCOMPARE(edit.commit(), accepted);
    QCOMPARE(edit.lineEdit()->text(), shown);
    QCOMPARE(edit.time(), time);
}

// A refused date or time in a form: leaving the box names the field once and keeps the text; storing the
// row stops with the same message, and the row keeps its value.
void TestEditors::refusedValueNamesTheField_data()
{
    QTest::addColumn<bool>("timeBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("date")
        << false << "32.13.2025"
        << "Başlangıç Tarihi: \"32.13.2025\" geçerli bir tarih değil.\nTarihi gg.aa.yyyy biçiminde "
           "yazınız.";
    QTest::newRow("time") << true << "25:99:00"
                          << "Başlama Saati: \"25:99:00\" geçerli bir saat değil.\nSaati ss:dd:nn biçiminde "
                             "yazınız.";
}

void TestEditors::refusedValueNamesTheField()
{
    QFETCH(bool, timeBox);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    yt::app::ScriptedMessageBackend messages;
    // Declared after the backend it refers to, so it ends first.
    yt::app::ScopedMessageBackend scope(messages);
    QWidget form;
    auto* b = cardHolders(&form);
    // cardHolders() has no such field; a value is planted so that "keeps its value" can be told
    // from "was empty anyway".
    b->rows[0]["BASSAAT"] = QTime(11, 30);
    NullableTemporalEdit* box = nullptr;
    auto* next = new QLineEdit(&form);
    if (timeBox) {
        // The second box of a range in a grid goes by the label of the row.
        auto* grid = new QGridLayout(&form);
        box = new NullableTimeEdit(&form);
        grid->addWidget(new QLabel("Başlama Saati:", &form), 0, 0);
        grid->addWidget(new NullableTimeEdit(&form), 0, 1);
        // This label stands nearer to the box than "Başlama Saati:" does, yet the message has to
        // name the field by the label at the start of the row.
        grid->addWidget(new QLabel("-", &form), 0, 2);
        grid->addWidget(box, 0, 3);
        grid->addWidget(next, 1, 1);
    } else {
        auto* layout = new QFormLayout(&form);
        box = new NullableDateEdit(&form);
        // The "&" marks the shortcut letter and must not appear in the message, which also ends
        // the name with a colon: "Başlangıç Tarihi:".
        layout->addRow("&Başlangıç Tarihi", box);
        layout->addRow("Adı", next);
    }
    const QString field = timeBox ? "BASSAAT" : "BASTAR";
    FieldLink::bind(box, b, field);
    b->go(0);
    const QVariant before = b->rows[0][field];
    form.show();
    // Focus moves only within a window that is really shown, and the refusal is set off by the
    // focus leaving the box.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    // Leaving makes the box read its text and refuse it. The checks below want one message, the
    // typed text kept, the row untouched and the focus back in the box.
    next->setFocus();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(box->lineEdit()->text(), typed);
    QCOMPARE(b->rows[0][field], before);
    QVERIFY(box->lineEdit()->hasFocus());
    // Leaving again with the same text says nothing more.
    next->setFocus();
    // Still the one message from before: the same refused text is not reported again.
    QCOMPARE(messages.texts().size(), 1);
    // The row is not stored while the box holds the text.
    QString refusal;
    // Stands in for a dataset about to post. Directly connected slots run inside the emit, so what
    // the link throws arrives here.
    try {
        emit b->aboutToStore();
    } catch (const RefusedValue& error) {
        // The exception separates its lines with "\r", while the expected text has "\n"; after the
        // replacement one string serves both the box and the exception.
        refusal = QString::fromUtf8(error.what()).replace(u'\r', u'\n');
    }
    // Also fails when nothing was thrown, as refusal is then still empty.
    QCOMPARE(refusal, message);
    QCOMPARE(b->rows[0][field], before);
    QCOMPARE(box->lineEdit()->text(), typed);
}

void TestEditors::dateEditBinding()
{
    QWidget form;
    auto* b = cardHolders(&form);
    auto* edit = new NullableDateEdit(&form);
    FieldLink::bind(edit, b, "BASTAR");
    // The empty date comes first, so the editor has to go from null to a date when row 0 follows.
    b->go(1);
    QVERIFY(edit->isNull());
    b->go(0);
    QCOMPARE(edit->lineEdit()->text(), "02.01.2024");
    QVERIFY(b->writes.isEmpty());
    edit->lineEdit()->clear();
    // Return stores the text without the box losing the focus, so the form need not be shown.
    QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
    QVERIFY(b->rows[0]["BASTAR"].isNull());
    // isNull() is true for an invalid QVariant as well; the type check makes sure that what is
    // stored is a null date.
    QCOMPARE(b->rows[0]["BASTAR"].typeId(), QMetaType::QDate);
}

// A date box destroyed while it holds the focus (its window closing) goes quietly: the focus its line edit
// loses on the way no longer reaches the box.
void TestEditors::dateBoxGoesWithItsFocus()
{
    QWidget form;
    auto* box = new NullableDateEdit(&form);
    auto* other = new QLineEdit(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    box->setFocus();
    // A text that would be refused: if the focus lost during destruction still reached the box, a
    // message would appear.
    box->lineEdit()->setText(QStringLiteral("31.02.2024"));
    QVERIFY(box->lineEdit()->hasFocus());
    // Put in place just before the delete, so that it records what the destruction causes.
    yt::app::ScriptedMessageBackend messages;
    yt::app::ScopedMessageBackend scope(messages);
    delete box;
    QVERIFY(messages.shown().isEmpty());
    // Focus still moves as usual in the form after the focused box is gone.
    other->setFocus();
    QVERIFY(other->hasFocus());
}

void TestEditors::comboFromDefinitions()
{
    QStandardItemModel companies(0, 2);
    companies.setHorizontalHeaderLabels({"SIRA", "ADI"});
    companies.appendRow({new QStandardItem("1"), new QStandardItem("Merkez")});
    companies.appendRow({new QStandardItem("2"), new QStandardItem("Şube")});

    QWidget form;
    auto* b = cardHolders(&form);
    // Both combos are bound to the same field, so each row shows side by side how a list-only and
    // a free-text combo treat one stored name.
    auto* listOnly = new DefinitionCombo(&form);
    listOnly->fill(&companies, "ADI");
    auto* free = new DefinitionCombo(&form);
    free->setFreeText(true);
    free->fill(&companies, "ADI");
    FieldLink::bind(listOnly, b, "SIRKETI");
    FieldLink::bind(free, b, "SIRKETI");

    b->go(0);
    QCOMPARE(listOnly->count(), 2);
    QCOMPARE(listOnly->value(), "Merkez");
    // A fixed-width column of an older file pads the stored name.
    b->rows[0]["SIRKETI"] = QStringLiteral("Şube      ");
    b->go(0);
    QCOMPARE(listOnly->value(), QString::fromUtf8("Şube"));
    QCOMPARE(free->value(), QString::fromUtf8("Şube"));
    b->go(1); // a name the table no longer has
    // The list has no "Yok Böyle", so the list-only combo shows nothing. It must not write that
    // emptiness back, or browsing would wipe the stored name.
    QCOMPARE(listOnly->value(), "");
    QCOMPARE(free->value(), "Yok Böyle");
    QVERIFY(b->writes.isEmpty());

    listOnly->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated, which Qt sends for a choice by the user, so the
    // test sends it. Index 1 is "Şube".
    emit listOnly->activated(1);
    QCOMPARE(b->rows[1]["SIRKETI"].toString(), QString::fromUtf8("Şube"));
    // The text reaches the row as it changes, without Return or leaving the box.
    free->lineEdit()->setText("Yeni Şirket");
    QCOMPARE(b->rows[1]["SIRKETI"].toString(), "Yeni Şirket");

    // Reading the table again keeps the chosen value.
    companies.appendRow({new QStandardItem("3"), new QStandardItem("Yeni Şirket")});
    // Refilling replaces the list under a typed value; the count goes from 2 to 3 and the value
    // must survive.
    free->fill(&companies, "ADI");
    QCOMPARE(free->count(), 3);
    QCOMPARE(free->value(), "Yeni Şirket");
}

// Where no number can be read, the expected value is a null that still carries the column's type,
// Double or Int, and not an invalid QVariant.
void TestEditors::numberTyping_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");
    const int real = QMetaType::Double;
    const int whole = QMetaType::Int;
    QTest::newRow("decimal comma") << real << "1234,5" << QVariant(1234.5);
    // A single point not followed by a group of three digits is taken as the decimal mark.
    QTest::newRow("decimal point") << real << "12.75" << QVariant(12.75);
    // With a comma present the point can only group thousands: 1.234,5 is 1234.5.
    QTest::newRow("thousands grouped, decimal comma") << real << "1.234,5" << QVariant(1234.5);
    // Two points, three digits behind each, so both group thousands: 1234567.
    QTest::newRow("thousands grouped, no decimals") << real << "1.234.567" << QVariant(1234567.0);
    // The comma is the decimal mark, so the point would have to group, but only two digits stand
    // between them. The text gives no value, not a guess at 1234.5.
    QTest::newRow("points that group nothing") << real << "12.34,5" << QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("many decimals kept") << real << "0,123456" << QVariant(0.123456);
    QTest::newRow("negative") << real << "-3" << QVariant(-3.0);
    QTest::newRow("empty") << real << "" << QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("sign only") << real << "-" << QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("whole") << whole << "42" << QVariant(42);
    QTest::newRow("whole empty") << whole << "" << QVariant(QMetaType(QMetaType::Int));
}

void TestEditors::numberTyping()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    NumberEdit edit{QMetaType::Type(type)};
    // setText() does not go through the validator, so texts a user could not finish typing can be
    // tried as well.
    edit.setText(typed);
    QCOMPARE(edit.value().typeId(), value.typeId());
    QCOMPARE(edit.value().isNull(), value.isNull());
    // For a null value, the type and null checks above already say everything; comparing contents
    // would add nothing.
    if (!value.isNull())
        QCOMPARE(edit.value(), value);
    // What the validator lets through: digits, one sign, one decimal mark (none for whole numbers).
    int pos = 0;
    QString letters = QStringLiteral("12a");
    QCOMPARE(edit.validator()->validate(letters, pos), QValidator::Invalid);
    QString mark = QStringLiteral("1,5");
    // Compares two truths: "1,5" must be Invalid exactly when the editor takes whole numbers.
    QCOMPARE(edit.validator()->validate(mark, pos) == QValidator::Invalid, type == QMetaType::Int);
    // A text is accepted only when it stands for a value to store (or for none, empty).
    QString text = typed;
    // "-" and "12.34,5" are not empty and give no value, so they must not be Acceptable; an empty
    // text is, because it stands for no value.
    QCOMPARE(edit.validator()->validate(text, pos) == QValidator::Acceptable,
             typed.isEmpty() || !value.isNull());
}

void TestEditors::numberBinding()
{
    QWidget form;
    auto* b = cardHolders(&form);
    b->rows[0]["TUTAR"] = 1234.5;
    auto* amount = new NumberEdit(QMetaType::Double, &form);
    FieldLink::bind(amount, b, "TUTAR");
    b->go(0);
    // Shown with a decimal comma and without grouping the thousands, so the point never appears in
    // the box.
    QCOMPARE(amount->text(), "1234,5");
    amount->clear();
    QTest::keyClicks(amount, "99,9");
    emit amount->editingFinished();
    // Stored as the number 99.9, not as the typed text with its comma.
    QCOMPARE(b->rows[0]["TUTAR"], QVariant(99.9));
}

void TestEditors::spinBinding()
{
    QWidget form;
    auto* b = cardHolders(&form);
    auto* spin = new QSpinBox(&form);
    FieldLink::bind(spin, b, "MIKTAR");
    b->go(0);
    QCOMPARE(spin->value(), 2);
    b->go(1);
    // Row 1 changes the box from 2 to 0. That change comes from showing and must not be stored as
    // if the user had made it.
    QVERIFY(b->writes.isEmpty());
    // A step counts as an edit by the user: 0 becomes 1 and is written at once.
    spin->stepUp();
    QCOMPARE(b->rows[1]["MIKTAR"].toInt(), 1);

    // What a box writes is not shown back while it is typed: "27," would turn into "27,00".
    auto* price = new QDoubleSpinBox(&form);
    // Set explicitly so that the comma is the decimal mark whatever the locale of the machine
    // running the test.
    price->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    FieldLink::bind(price, b, "TUTAR");
    // Selected so that the typed text replaces what the box shows instead of being added to it.
    price->selectAll();
    QTest::keyClicks(price, "27,5");
    QCOMPARE(b->rows[1]["TUTAR"].toDouble(), 27.5);
}

void TestEditors::pictureBox()
{
    QTemporaryDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString jpg = dir.filePath("7.JPG");
    QVERIFY(image.save(jpg, "JPG"));
    // The same picture as bytes in memory, the form in which a picture column hands it over.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");

    PictureBox box;
    box.resize(100, 100);
    QVERIFY(box.loadFile(jpg));
    QCOMPARE(box.picture().size(), QSize(30, 20));
    // Bytes that are no picture give false and also remove the picture loaded before, so an old
    // photograph cannot stay on show for another row.
    QVERIFY(!box.setData("not a picture"));
    QVERIFY(!box.hasPicture());
    QVERIFY(box.pixmap().isNull());
    QVERIFY(box.setData(bmp));
    QVERIFY(!box.loadFile(dir.filePath("missing.jpg")));
    // A picture is put back before the next failing call, so that call too starts from a filled
    // box.
    QVERIFY(box.setData(bmp));
    QVERIFY(!box.setData(QByteArray()));

    QWidget form;
    auto* b = cardHolders(&form);
    b->rows[0]["RESIM"] = bmp;
    // The length is given because the data begins with a zero byte; read as a C string it would be
    // empty.
    b->rows[1]["RESIM"] = QByteArray("\x00\x01", 2);
    auto* bound = new PictureBox(&form);
    FieldLink::bind(bound, b, "RESIM");
    b->go(0);
    QVERIFY(bound->hasPicture());
    // Moving from a row with a picture to one with unreadable bytes must clear the box.
    b->go(1);
    QVERIFY(!bound->hasPicture());
}

void TestEditors::lookupBoxDoubleClick()
{
    QStandardItemModel terminals(0, 3);
    terminals.setHorizontalHeaderLabels({"SIRA", "CIHAZADI", "IPADRES"});
    terminals.appendRow({new QStandardItem("1"), new QStandardItem("Giriş"), new QStandardItem("127.0.0.2")});
    terminals.appendRow({new QStandardItem("2"), new QStandardItem("Çıkış"), new QStandardItem("127.0.0.3")});
    // The lookup keeps a plain pointer to the model. terminals is declared before form, so it is
    // destroyed after the picker that reads it. CIHAZADI is the column whose text becomes the
    // value, though the list shows three.
    auto lookup = std::make_shared<GridLookup>(GridLookup{&terminals,
                                                          "CIHAZADI",
                                                          {{.field = "SIRA", .caption = "Cihaz No"},
                                                           {.field = "CIHAZADI", .caption = "Cihaz Adı"},
                                                           {.field = "IPADRES", .caption = "IP Adresi"}}});
    QWidget form;
    auto* b = cardHolders(&form);
    auto* picker = new LookupEdit(lookup, &form);
    FieldLink::bind(picker, b, "CIHAZ");
    b->go(0);
    QVERIFY(picker->lineEdit()->isReadOnly()); // chosen from the list, not typed
    int chosen = -1;
    connect(picker, &LookupEdit::rowChosen, this, [&](int row) { chosen = row; });
    // Rows count from 0, so 1 is "Çıkış". Choosing sets the value, emits rowChosen and writes to
    // the bound field.
    picker->chooseRow(1);
    QCOMPARE(picker->value(), QString::fromUtf8("Çıkış"));
    QCOMPARE(chosen, 1);
    QCOMPARE(b->rows[0]["CIHAZ"].toString(), QString::fromUtf8("Çıkış"));
    // With two rows, 5 is out of range: no signal is sent, so chosen stays 1.
    picker->chooseRow(5); // no such row: nothing happens
    QCOMPARE(chosen, 1);
}

void TestEditors::lookupBoxFindsWhatIsTyped()
{
    QStandardItemModel persons;
    const auto fill = [&persons] {
        // clear() drops the columns and their headings along with the rows, so whatever the list
        // had hidden or ordered is lost with them.
        persons.clear(); // as a table opened again
        persons.setHorizontalHeaderLabels({"SIRA", "KARTNO", "ADI", "SOYADI"});
        persons.appendRow({new QStandardItem("1"), new QStandardItem("2001"), new QStandardItem("AYŞE"),
                           new QStandardItem("KAYA")});
        persons.appendRow({new QStandardItem("2"), new QStandardItem("1002"), new QStandardItem("ALİ"),
                           new QStandardItem("DEMİR")});
        persons.appendRow({new QStandardItem("3"), new QStandardItem("1003"), new QStandardItem("VELİ"),
                           new QStandardItem("ŞEN")});
    };
    fill();
    auto lookup = std::make_shared<GridLookup>(GridLookup{&persons,
                                                          "KARTNO",
                                                          {{.field = "KARTNO", .caption = "Parmak İzi No"},
                                                           {.field = "ADI", .caption = "Adı"},
                                                           {.field = "SOYADI", .caption = "Soyadı"}}});
    QWidget form;
    auto* picker = new LookupEdit(lookup, &form);
    picker->setFreeText(true);
    picker->setFindWhileTyping(true);
    // Filled again after the picker was made: the list has to work out its visible columns anew
    // for a reset model.
    fill();
    // Goes by the position on screen and maps it to the model's column, so the captions are
    // checked for their order as well as for being visible.
    const auto shown = [picker] {
        QStringList captions;
        const QTableView* view = picker->popupView();
        for (int visual = 0; visual < view->model()->columnCount(); ++visual) {
            const int c = view->horizontalHeader()->logicalIndex(visual);
            if (!view->isColumnHidden(c))
                captions << view->model()->headerData(c, Qt::Horizontal).toString();
        }
        return captions;
    };
    QCOMPARE(shown(), (QStringList{"Parmak İzi No", "Adı", "Soyadı"})); // not the key behind
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int chosen = -1;
    connect(picker, &LookupEdit::rowChosen, this, [&](int row) { chosen = row; });

    // "10" fits the card numbers 1002 and 1003 but not 2001; the first fit is row 1, and the list
    // opens by itself.
    QTest::keyClicks(picker->lineEdit(), "10");
    QVERIFY(picker->isPopupVisible());
    QCOMPARE(picker->popupView()->currentIndex().row(), 1);
    // The keys go to the list, yet have to end up in the edit: "10" and "03" make "1003", and the
    // mark moves on to row 2.
    QTest::keyClicks(picker->popupView(), "03"); // typing goes on in the open list
    QCOMPARE(picker->value(), "1003");
    QCOMPARE(picker->popupView()->currentIndex().row(), 2);
    // Return in the list chooses the marked row, which sends rowChosen and closes the list.
    QTest::keyClick(picker->popupView(), Qt::Key_Return);
    QCOMPARE(chosen, 2);
    QCOMPARE(picker->value(), "1003");
    QVERIFY(!picker->isPopupVisible());
    // A name is found as well, letter case aside.
    QCOMPARE(picker->findRow("ay"), 0);
    // Found in SOYADI, the third listed column, which shows that the search is not limited to the
    // value column. "ş" has to match "Ş".
    QCOMPARE(picker->findRow("şen"), 2);
    // No listed column contains a 9, and -1 reports that nothing was found.
    QCOMPARE(picker->findRow("9"), -1);
}

// Widgets need a QApplication, which this main() creates because the test links Qt Widgets. The
// include below brings in the moc code for the class declared here.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
