#pragma once

#include "shell/ui/tskjskjemabase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The user form ("SBR", "Bruker"): login name, a new password (stored as
// its hash, never shown), the staff member the user is (picked in the staff
// lookup, unlinked with Ctrl+Delete, salmon while not a valid link),
// department, access group, "Sperret" (red while ticked), the number of
// logins with "Nullstill", and how merge fields show. A save of the
// logged-in user's own row updates the running program's user record.
class TskjBruker : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjBruker"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjBruker(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QLineEdit *brukernavnFelt() const { return m_brukernavn; }
    QLineEdit *passordFelt() const { return m_passord; }
    QLineEdit *ansattFelt() const { return m_ansatt; }
    QComboBox *avdelingValg() const { return m_avdeling; }
    QComboBox *tilgangValg() const { return m_tilgang; }
    QCheckBox *sperretBoks() const { return m_sperret; }
    QLabel *paloggingerEtikett() const { return m_palogginger; }
    QPushButton *nullstillKnapp() const { return m_nullstill; }

    // The staff field was left with a new text: the lookup picks the link.
    void velgAnsatt();
    // Ctrl+Delete in the staff field.
    void fjernAnsatt();
    // "Nullstill".
    void nullstillPalogginger();

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void passordSkrevet();
    void sperretEndret(bool sperret);
    void lagret();
    void lagreKobling(int deltakerId);
    void fyllValg();
    void visValg(QComboBox *valg, const QString &kolonne);

    QLineEdit *m_brukernavn = nullptr;
    QLineEdit *m_passord = nullptr;
    QLineEdit *m_ansatt = nullptr;
    QComboBox *m_avdeling = nullptr;
    QComboBox *m_tilgang = nullptr;
    QCheckBox *m_sperret = nullptr;
    QLabel *m_palogginger = nullptr;
    QPushButton *m_nullstill = nullptr;
    QCheckBox *m_klammer = nullptr;
    QCheckBox *m_farge = nullptr;
    QString m_ansattNavn;
};
