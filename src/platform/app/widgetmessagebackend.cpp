/*
 * Shows message and input requests as modal Qt dialogs and translates the outcome back into the
 * program's own types. Both boxes take the active window as parent and block in exec() until the
 * user answers. Titles and texts are used as received, since Messages has already normalized them.
 */
#include "platform/app/widgetmessagebackend.h"

#include "platform/app/maskedinput.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace yt::app
{

namespace
{

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The role influences where the platform's style places the button; the answer itself comes from
// the hash in message(), not from the role.
QMessageBox::ButtonRole role(Button button)
{
    switch (button) {
    case Button::Ok:
    case Button::Yes:
        return QMessageBox::AcceptRole;
    case Button::No:
        return QMessageBox::NoRole;
    case Button::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

} // namespace

Button WidgetMessageBackend::message(const MessageRequest& request)
{
    QMessageBox box(boxIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Links the created widgets to their Button values, for setting the default and escape buttons
    // and for reading the click.
    QHash<QAbstractButton*, Button> answers;
    for (Button b : request.buttons) {
        QPushButton* button = box.addButton(Messages::caption(b), role(b));
        button->setAutoDefault(false);
        answers.insert(button, b);
    }
    // The first button answers Enter, as the boxes of the original platform did; closing the box
    // without a button gives the last one.
    box.setDefaultButton(qobject_cast<QPushButton*>(answers.key(request.buttons.first())));
    // For Yes and No, Escape thus answers No; with a single OK button, Enter and Escape both give
    // OK. first() and last() require a non-empty list.
    box.setEscapeButton(answers.key(request.buttons.last()));
    box.exec();
    // The fallback covers a box that ended without a clicked button known to the hash.
    return answers.value(box.clickedButton(), request.buttons.last());
}

std::optional<QString> WidgetMessageBackend::input(const InputRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(request.prompt, &dialog));
    auto* field = new QLineEdit(request.value, &dialog);
    if (request.masked)
        maskInput(field);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(Messages::caption(Button::Ok), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Messages::caption(Button::Cancel), QDialogButtonBox::RejectRole);
    cancel->setAutoDefault(false);
    // Auto-default is off for both buttons so that moving the focus does not shift the default
    // away from OK.
    ok->setAutoDefault(false);
    ok->setDefault(true); // Enter in the field accepts the box
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The field belongs to the dialog, so its text is read before the dialog goes out of scope.
    // Accepting an empty field gives an empty string, which differs from the nullopt of a cancel.
    return field->text();
}

} // namespace yt::app
