#pragma once

class QWidget;

enum class FormKind {
    Main,     // minimize and close boxes; closing it ends the program
    Secondary // close box only; closing it only hides it
};

// Gives a fixed-size form's window its title-bar buttons and puts it where its form file declares
// in the "screenPosition" property.
void SetUpForm(QWidget &form, FormKind kind);

// Makes the window visible and brings it to the front, also when it is already open.
void ShowInFront(QWidget &form);
