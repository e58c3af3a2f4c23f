#pragma once

#include <QDialog>

class Passordbytte;
class QLabel;
class QLineEdit;
class QPushButton;

// The own-user password dialog ("Endre passord for: <brukernavn>"): the old
// password, the new one and its repetition, all masked. "Ok" hands them to
// the change (Passordbytte) and closes once it is stored; a refused change
// keeps the dialog open with its message. "Avbryt" closes without a change.
class TfrmEndrePassord : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEndrePassord(Passordbytte &bytte, QWidget *parent = nullptr);

private:
    void okClick();

    Passordbytte &m_bytte;
    QLineEdit *m_gammelt = nullptr;
    QLineEdit *m_nytt = nullptr;
    QLineEdit *m_gjentatt = nullptr;
    QLabel *m_melding = nullptr;
    QPushButton *m_ok = nullptr;
};
