#pragma once

#include <QWidget>

namespace yt::finance
{

// The page of a window laid out by a Designer form: a new widget the form is set up on.
template <typename Form> QWidget* formPage(Form* form)
{
    auto* page = new QWidget;
    form->setupUi(page);
    return page;
}

} // namespace yt::finance
