#pragma once

#include <QDialogButtonBox>

// "OK" and "Avbryt" under a dialog, wired to accept and reject.
class Dialogknapper : public QDialogButtonBox
{
    Q_OBJECT

public:
    explicit Dialogknapper(QDialog &dialog);
};
