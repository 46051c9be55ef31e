/*
 * Builds a dialog from three stacked areas and takes Enter and Escape away from QDialog's default
 * handling. Bars go into the outer layouts in the order they are added, while the body between
 * them takes the spare height. Default buttons are cleared on showing, and the key handler covers
 * what remains.
 */
#include "platform/app/modalwindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace yt::app
{

ModalWindow::ModalWindow(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_top = new QVBoxLayout();
    m_bottom = new QVBoxLayout();
    m_body = new QWidget(this);
    layout->addLayout(m_top);
    layout->addWidget(m_body, 1);
    layout->addLayout(m_bottom);
}

void ModalWindow::addTopBar(QWidget* bar)
{
    m_top->addWidget(bar);
}

void ModalWindow::addBottomBar(QWidget* bar)
{
    m_bottom->addWidget(bar);
}

void ModalWindow::noDefaultButtons(QWidget* window)
{
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void ModalWindow::showEvent(QShowEvent* event)
{
    // Done at show time because push buttons inside a dialog are auto-default from the start, and
    // derived windows add theirs after this base constructor has run.
    noDefaultButtons(this);
    QDialog::showEvent(event);
}

void ModalWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the key without calling QDialog keeps it from rejecting the window.
        event->accept();
        return;
    }
    // Enter that no control took presses no default button, not even one added after the window was shown.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace yt::app
