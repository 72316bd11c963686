// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Fields.h"

#include <vector>

class QAbstractButton;
class QWidget;
namespace Ui
{
class TForm1;
}

// Which control of the form shows each field on each page, and the radio buttons of the one-of
// groups with the value each stands for: the form's own widgets, handed to whoever binds them.
struct FormControls {
    struct Control {
        Page page;
        Field field;
        QWidget* widget; // for a one-of field, its group box
    };
    struct OneOfButton {
        QWidget* group;
        QAbstractButton* button;
        int value;
    };
    std::vector<Control> controls;
    std::vector<OneOfButton> buttons;
};

FormControls ControlsOf(const Ui::TForm1& form);
