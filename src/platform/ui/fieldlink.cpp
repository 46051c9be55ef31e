#include "platform/ui/fieldlink.h"

#include "platform/app/messageservice.h"
#include "platform/db/numbers.h"
#include "platform/sys/formats.h"
#include "platform/sys/valuetexts.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/fieldcaption.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/truefalsecheckbox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <limits>

namespace yt::ui
{

namespace
{

// What a plain box's text stands for in a number column: the value, or the refusal naming the field.
struct NumberText {
    QVariant value;
    QString refusal;
};

NumberText numberFromText(const QString& text, QMetaType::Type type, const QString& field)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {QVariant(QMetaType(type)), {}};
    QVariant value;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        double number = 0;
        if (!NumberEdit::parse(trimmed, &number))
            return {{}, sys::notANumberText(field, trimmed)};
        value = number;
    } else {
        const qint64 largest = type == QMetaType::Short      ? std::numeric_limits<qint16>::max()
                               : type == QMetaType::LongLong ? std::numeric_limits<qint64>::max()
                                                             : std::numeric_limits<qint32>::max();
        bool digits = false;
        const std::optional<qint64> whole = sys::parseWholeNumber(trimmed, &digits);
        if (!digits)
            return {{}, sys::notAWholeNumberText(field, trimmed)};
        if (!whole || *whole > largest || *whole < -largest - 1)
            return {{}, sys::wholeNumberTooLargeText(field, trimmed, largest)};
        value = *whole;
    }
    value.convert(QMetaType(type));
    return {value, {}};
}

} // namespace

FieldLink* FieldLink::bind(QWidget* editor, FieldBinding* binding, const QString& field)
{
    return new FieldLink(editor, binding, field);
}

FieldLink::FieldLink(QWidget* editor, FieldBinding* binding, const QString& field)
    : QObject(editor), m_editor(editor), m_binding(binding), m_field(field)
{
    connectEditor();
    connect(binding, &FieldBinding::currentRowChanged, this, &FieldLink::load);
    // A value the editor has just written is not shown back: that would reformat what is being typed
    // (the decimal comma of "12," in a number column).
    connect(binding, &FieldBinding::fieldChanged, this, [this](const QString& changed) {
        if (!m_writing && changed.compare(m_field, Qt::CaseInsensitive) == 0)
            load();
    });
    load();
}

void FieldLink::bindAll(QWidget* page, FieldBinding* binding)
{
    for (QWidget* editor : page->findChildren<QWidget*>()) {
        const QString field = editor->property("field").toString();
        if (!field.isEmpty())
            bind(editor, binding, field);
    }
}

void FieldLink::write(const QVariant& value)
{
    if (m_loading || !m_binding || !m_binding->hasCurrentRow())
        return;
    const QScopedValueRollback writing(m_writing, true);
    m_binding->setValue(m_field, value);
}

void FieldLink::connectEditor()
{
    if (auto* box = qobject_cast<TrueFalseCheckBox*>(m_editor)) {
        connect(box, &QCheckBox::clicked, this, [this, box] { write(box->value()); });
    } else if (auto* combo = qobject_cast<DefinitionCombo*>(m_editor)) {
        connect(combo, &DefinitionCombo::valueEdited, this, [this](const QString& v) { write(v); });
    } else if (auto* plain = qobject_cast<QComboBox*>(m_editor)) {
        connect(plain, &QComboBox::activated, this, [this, plain] { write(plain->currentText()); });
    } else if (auto* lookup = qobject_cast<LookupEdit*>(m_editor)) {
        connect(lookup, &LookupEdit::valueEdited, this, [this](const QString& v) { write(v); });
    } else if (auto* date = qobject_cast<NullableDateEdit*>(m_editor)) {
        connect(date, &NullableTemporalEdit::valueChanged, this, [this, date] {
            write(date->isNull() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(date->date()));
        });
        // A date still being typed when the row is stored (a bar button takes no focus); a text that
        // is no date stops the post, so it is neither lost nor stored as the old value.
        connect(m_binding, &FieldBinding::aboutToStore, date, [date] { NullableTemporalEdit::take({date}); });
    } else if (auto* time = qobject_cast<NullableTimeEdit*>(m_editor)) {
        connect(time, &NullableTemporalEdit::valueChanged, this, [this, time] {
            write(time->isNull() ? QVariant(QMetaType(QMetaType::QTime)) : QVariant(time->time()));
        });
        connect(m_binding, &FieldBinding::aboutToStore, time, [time] { NullableTemporalEdit::take({time}); });
    } else if (auto* line = qobject_cast<QLineEdit*>(m_editor)) {
        // Typing in a text field changes the row at once, as the first key puts the row into edit
        // state. A number is handed over when the user leaves the field or the row is stored, so that
        // a half-typed number is not reformatted under the cursor.
        auto* number = qobject_cast<NumberEdit*>(line);
        if (number) {
            connect(line, &QLineEdit::textEdited, this, [this] { m_edited = true; });
            const auto handOver = [this, number] {
                if (m_edited)
                    write(number->value());
                m_edited = false;
            };
            connect(line, &QLineEdit::editingFinished, this, handOver);
            connect(m_binding, &FieldBinding::aboutToStore, this, handOver);
        } else {
            // A number column bound to a plain box: an emptied box clears the value, and a text that is
            // no number the column can hold is refused as a date box refuses a text that is no date.
            connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
                const QMetaType::Type type = m_binding->fieldType(m_field);
                if (!db::isNumberType(type)) {
                    write(text);
                    return;
                }
                const NumberText number = numberFromText(text, type, fieldCaption(m_editor));
                m_refusal = number.refusal;
                if (m_refusal.isEmpty())
                    write(number.value);
            });
            connect(line, &QLineEdit::editingFinished, this, [this, line] {
                if (m_refusal.isEmpty() || line->text() == m_reported)
                    return;
                m_reported = line->text();
                yt::app::Messages::warning(m_refusal);
                line->setFocus();
            });
            connect(m_binding, &FieldBinding::aboutToStore, this, [this] {
                if (!m_refusal.isEmpty())
                    throw RefusedValue(m_refusal);
            });
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_editor)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { write(memo->toPlainText()); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(m_editor)) {
        connect(spin, &QSpinBox::valueChanged, this, [this](int v) { write(v); });
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_editor)) {
        connect(dspin, &QDoubleSpinBox::valueChanged, this, [this](double v) { write(v); });
    }
}

void FieldLink::load()
{
    if (!m_binding)
        return;
    m_loading = true;
    m_edited = false;
    m_refusal.clear();
    m_reported.clear();
    const QVariant v = m_binding->hasCurrentRow() ? m_binding->value(m_field) : QVariant();
    if (auto* box = qobject_cast<TrueFalseCheckBox*>(m_editor)) {
        box->setValue(v);
    } else if (auto* combo = qobject_cast<DefinitionCombo*>(m_editor)) {
        combo->setValue(v.toString());
    } else if (auto* plain = qobject_cast<QComboBox*>(m_editor)) {
        // An editable box shows a typed value that is none of its items as it is.
        if (plain->isEditable())
            plain->setCurrentText(v.toString());
        else
            plain->setCurrentIndex(plain->findText(v.toString()));
    } else if (auto* lookup = qobject_cast<LookupEdit*>(m_editor)) {
        lookup->setValue(v.toString());
    } else if (auto* date = qobject_cast<NullableDateEdit*>(m_editor)) {
        date->setDate(v.toDate());
    } else if (auto* time = qobject_cast<NullableTimeEdit*>(m_editor)) {
        time->setTime(v.toTime());
    } else if (auto* number = qobject_cast<NumberEdit*>(m_editor)) {
        number->setValue(v);
    } else if (auto* line = qobject_cast<QLineEdit*>(m_editor)) {
        if (const int size = m_binding->fieldSize(m_field); size > 0)
            line->setMaxLength(size);
        // A number column without a value shows an empty box, not "0"; a fraction shows with the decimal
        // comma it is typed with.
        const QMetaType::Type type = m_binding->fieldType(m_field);
        const bool fraction = type == QMetaType::Double || type == QMetaType::Float;
        const QString shown = v.isNull() ? QString()
                              : fraction ? NumberEdit::textOf(v.toDouble())
                                         : v.toString();
        if (line->text() != shown)
            line->setText(shown);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_editor)) {
        // Typing writes each change; showing it back must not move the cursor.
        if (memo->toPlainText() != v.toString())
            memo->setPlainText(v.toString());
    } else if (auto* spin = qobject_cast<QSpinBox*>(m_editor)) {
        // A value the box has just written is not shown back: that would reformat the text being typed.
        if (spin->value() != v.toInt())
            spin->setValue(v.toInt());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(m_editor)) {
        if (dspin->value() != v.toDouble())
            dspin->setValue(v.toDouble());
    } else if (auto* picture = qobject_cast<PictureBox*>(m_editor)) {
        if (v.typeId() == QMetaType::QByteArray)
            picture->setData(v.toByteArray());
        else
            picture->loadFile(v.toString());
    }
    m_loading = false;
}

} // namespace yt::ui
