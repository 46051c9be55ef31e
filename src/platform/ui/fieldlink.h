#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace yt::ui
{

class FieldBinding;

// Binds one editor to one field of a current-row source: the editor shows the field of each
// new current row, and what the user changes in it is written back (only that: showing a row
// writes nothing, so two editors of one field do not overwrite each other). Understood editors:
// NumberEdit, QLineEdit (limited to the field's width; over a number column it refuses a text that
// is no number the column holds, and the row is not stored while it does), QPlainTextEdit, QSpinBox,
// QDoubleSpinBox, TrueFalseCheckBox, DefinitionCombo, QComboBox, LookupEdit, NullableDateEdit,
// NullableTimeEdit and PictureBox (shown only). The link lives as long as the editor.
class FieldLink : public QObject
{
    Q_OBJECT
public:
    static FieldLink* bind(QWidget* editor, FieldBinding* binding, const QString& field);
    // Binds every editor inside `page` that names its field in the property "field" (a Designer form).
    static void bindAll(QWidget* page, FieldBinding* binding);

    QString field() const { return m_field; }
    // Shows the current row's value again.
    void load();

private:
    FieldLink(QWidget* editor, FieldBinding* binding, const QString& field);
    void connectEditor();
    void write(const QVariant& value);

    QWidget* m_editor;
    QPointer<FieldBinding> m_binding;
    QString m_field;
    bool m_loading = false;
    bool m_writing = false; // the row's field is being set from this editor
    bool m_edited = false;
    QString m_refusal;  // why the typed text is not stored; empty when it is
    QString m_reported; // the refused text last reported
};

} // namespace yt::ui
