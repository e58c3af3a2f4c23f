#pragma once

#include "access/brukerinnstillinger.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QSpinBox;
struct TBrukerInfo;

// The own-user settings dialog ("Endre innstillinger for: <brukernavn>"):
// how merge fields show (in effect at once while the dialog is open), the
// automatic emptying of the recycle bin after a number of days, and the
// tips box, which is not stored. "Ok" stores the row and copies it into the
// logged-in user's record; "Avbryt" puts back what was there.
class TfrmAndreInnstillinger : public QDialog
{
    Q_OBJECT

public:
    TfrmAndreInnstillinger(const QSqlDatabase &db, TBrukerInfo &bruker, QWidget *parent = nullptr);

    QCheckBox *klammer() const { return m_klammer; }
    QCheckBox *farge() const { return m_farge; }
    QCheckBox *soppel() const { return m_soppel; }
    QSpinBox *dager() const { return m_dager; }

    void okClick();
    void reject() override;

private:
    Brukerinnstillinger valgt() const;

    QSqlDatabase m_db;
    TBrukerInfo &m_bruker;
    Brukerinnstillinger m_for;
    QCheckBox *m_klammer = nullptr;
    QCheckBox *m_farge = nullptr;
    QCheckBox *m_soppel = nullptr;
    QSpinBox *m_dager = nullptr;
    QLabel *m_melding = nullptr;
};
