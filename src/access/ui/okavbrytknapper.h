#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The button row of the small user dialogs: "Ok" (the default button, which
// the dialog connects to its own check) and "Avbryt", which closes the
// dialog unanswered; right-aligned.
struct OkAvbrytKnapper
{
    QPushButton *ok = nullptr;
    QHBoxLayout *rad = nullptr;

    static OkAvbrytKnapper lag(QDialog *dialog);
};
