#pragma once

#include "egenutvalg.h"
#include "rapportkatalog.h"
#include "rapportrader.h"

#include "documents/dokument.h"
#include "shell/rapportparametre.h"
#include "shell/trapportinfo.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

class TilgangsRegler;

// Runs the report open now, the same way for the report window and for the
// command line: the rows of a spreadsheet report, and the pages of any
// report that prints.
class Rapportkjoring
{
public:
    struct Miljo
    {
        QSqlDatabase db;
        const TilgangsRegler &regler;
        const Rapportkatalog &katalog;
        // FulltNavn of the user, for the header template's "BRUKER".
        QString brukerNavn;
        QDate idag;
    };

    explicit Rapportkjoring(const Miljo &miljo) : m_miljo(miljo) {}

    // The rows of a spreadsheet report. A built-in one runs its stored
    // statement with the period of its sheet ("<FraDato>", "<TilDato>"); a
    // user-defined one its SQL with the same placeholders. nullopt with the
    // message for the user.
    // A user-defined report without a stored statement is built from its
    // fields (RapportSql) with the choices on its selections (`egne`, in
    // the order Egenutvalg::les gives them; none: each left as it starts),
    // over the participants the user may see.
    std::optional<Rapportrader> regnearkrader(const TRapportInfo &info, const QDate &fra, const QDate &til,
                                              QString *feil, const QList<Egenutvalg::Valg> &egne = {}) const;

    // The pages: the layout registered under the report's registry code
    // (`registerkode`), built from the parameters; a report without a
    // layout that has rows of its own (a spreadsheet or user-defined
    // report) is printed as a table of them, titled with its name.
    std::optional<Dokument> dokument(const TRapportInfo &info, const QString &registerkode,
                                     const Rapportparametre &parametre, const QDate &fra, const QDate &til,
                                     QString *feil, const QList<Egenutvalg::Valg> &egne = {}) const;

    // The report has something to print: a layout, or rows of its own.
    bool kanSkrivesUt(const TRapportInfo &info, const QString &registerkode) const;

    // The header template of the orientation ("Rapport, topptekst
    // liggende" / "stående"); nullopt when there is none.
    static std::optional<Dokument> topptekstmal(const QSqlDatabase &db, bool liggende);

    static inline const QString IngenUtskrift =
        QStringLiteral("Denne rapporten har ingen utskrift ennå. Velg en annen rapport.");

private:
    std::optional<Rapportrader> bygdeRader(const TRapportInfo &info, const QList<Egenutvalg::Valg> &egne,
                                           QString *feil) const;
    Dokument sider(const Rapportoppsett &oppsett, const Rapportrader &rader) const;

    Miljo m_miljo;
};
