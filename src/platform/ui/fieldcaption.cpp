/*
 * Works out the caption of an editor by trying one source after another until one yields a text.
 * Each helper returns an empty string for "nothing found", which sends fieldCaption() on to the
 * next source. Label texts pass through labelText(), so they come out cleaned the same way.
 * Nothing is cached: a changed label counts from the next call.
 */
#include "platform/ui/fieldcaption.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace yt::ui
{

namespace
{

constexpr auto kCaptionProperty = "yt_fieldCaption";

// "&Adı :" becomes "Adı :", then "Adı " without the colon, and the last trim gives "Adı". A null
// widget or one that is no label gives an empty text, so callers may pass a layout item's widget
// unchecked.
QString labelText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label)
        return {};
    QString text = label->text();
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    // A label of signs only (the "-" between the two boxes of a range) names nothing.
    const bool names = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return names ? text.trimmed() : QString();
}

// The layout that holds the widget, and the widget's place in it.
QLayout* holdingLayout(const QWidget* widget, int* index)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    // Searches breadth first through nested layouts; the index counts within the layout returned,
    // not the outermost one.
    QList<QLayout*> pending{parent->layout()};
    while (!pending.isEmpty()) {
        QLayout* layout = pending.takeFirst();
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == widget) {
                *index = i;
                return layout;
            }
            if (item->layout())
                pending.append(item->layout());
        }
    }
    return nullptr;
}

QString labelBeside(const QWidget* widget)
{
    int index = -1;
    QLayout* layout = holdingLayout(widget, &index);
    if (!layout)
        return {};
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        return labelText(form->labelForField(const_cast<QWidget*>(widget)));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The nearest label on its left that names something: the second box of a range shares the
        // label of the first.
        for (int c = column - 1; c >= 0; --c) {
            // With a label in column 0, boxes in 1 and 3 and "-" in 2, the box in 3 passes "-" and
            // the first box, which give no text, and takes the label.
            QLayoutItem* left = grid->itemAtPosition(row, c);
            const QString text = left ? labelText(left->widget()) : QString();
            if (!text.isEmpty())
                return text;
        }
        return {};
    }
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // The item before is the left neighbour only in a left-to-right box, and the first item
        // has none.
        if (index == 0 || box->direction() != QBoxLayout::LeftToRight)
            return {};
        return labelText(box->itemAt(index - 1)->widget());
    }
    return {};
}

QString buddyLabel(const QWidget* widget)
{
    const QWidget* window = widget->window();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        // The focus proxy is compared both ways, as either the buddy or the editor may be a
        // wrapper around the other. The first match decides, even if its text is empty.
        if (buddy && (buddy == widget || buddy->focusProxy() == widget || widget->focusProxy() == buddy))
            return labelText(label);
    }
    return {};
}

} // namespace

QString fieldCaption(const QWidget* editor)
{
    if (!editor)
        return {};
    const QVariant given = editor->property(kCaptionProperty);
    // A caption set to an empty string is still valid, so it ends the search and the editor goes
    // unnamed.
    if (given.isValid())
        return given.toString();
    QString caption = buddyLabel(editor);
    if (caption.isEmpty())
        caption = labelBeside(editor);
    if (caption.isEmpty())
        caption = editor->accessibleName();
    return caption;
}

void setFieldCaption(QWidget* editor, const QString& caption)
{
    editor->setProperty(kCaptionProperty, caption);
}

} // namespace yt::ui
