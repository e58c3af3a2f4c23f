#pragma once

#include "contacts/oppslagsside.h"
#include "contacts/oppslagsynlighet.h"
#include "contacts/tekstmalsortering.h"

#include "shell/oppslagtjeneste.h"

#include <QDialog>

#include <optional>

class Kolonnetitler;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Rutenett;
class Sporring;
class MeldingsTjeneste;
class TdmData;
class TilgangsRegler;

// The lookup dialog ("Oppslag kontakt"): one list in a mode (persons,
// participants, staff, organisations, text templates, departments, merge
// fields, staff with an account), searched as the mode's hint says, with one
// or, when the caller asks and the mode allows, several rows picked.
//
// forbered() sets it up and builds the list; the caller then runs it
// modally and reads resultat(). "Avbryt", Esc and the close button pick
// nothing.
class TskjOppslag : public QDialog
{
    Q_OBJECT

public:
    // The lists show only what the rules let the user see.
    TskjOppslag(TdmData &data, const TilgangsRegler &regler, MeldingsTjeneste &meldinger, QWidget *parent = nullptr);

    // `deltakerId` is the participant of the text-template mode.
    void forbered(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse = {},
                  bool flervalg = false, int deltakerId = 0);
    // Builds and runs the list anew (on Enter in the search field and on leaving it).
    bool byggListe();

    OppslagModus modus() const { return m_modus; }
    const Oppslagsside &side() const { return m_side; }
    OppslagResultat resultat() const { return m_resultat; }

    Sporring &sporring() const { return *m_sql; }
    Rutenett *liste() const { return m_liste; }
    QLineEdit *sokefelt() const { return m_sok; }
    QComboBox *sortering() const { return m_sortering; }
    QPushButton *okKnapp() const { return m_ok; }

public slots:
    // "Ok": with the focus in the search field the list is rebuilt instead;
    // else the chosen rows are the result and the dialog closes.
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void sokEndret();
    QList<int> valgteIder() const;

    TdmData &m_data;
    const TilgangsRegler &m_regler;
    MeldingsTjeneste &m_meldinger;
    OppslagModus m_modus = OppslagModus::Person;
    Oppslagsside m_side;
    QString m_ekstra;
    // Read when the dialog is prepared, from the rules of that moment.
    OppslagSynlighet m_synlighet;
    bool m_flervalg = false;
    std::optional<TekstmalSortering> m_maler;
    QString m_bygdSok;
    OppslagResultat m_resultat;

    QLabel *m_sokEtikett = nullptr;
    QLineEdit *m_sok = nullptr;
    QComboBox *m_sortering = nullptr;
    Sporring *m_sql = nullptr;
    Kolonnetitler *m_titler = nullptr;
    Rutenett *m_liste = nullptr;
    QPushButton *m_ok = nullptr;
};
