#include "tskjkontaktgruppevelger.h"

#include "contacts/kontaktgrupper.h"

#include "foundation/sqlbetingelse.h"

#include <QLineEdit>

TskjKontaktGruppeVelger::TskjKontaktGruppeVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    // One grouped count for the whole list, joined by group id.
    settGrunnSql(QStringLiteral("SELECT g.Id, g.Tekst, COALESCE(a.Antall, 0) AS Antall FROM d_Grupper g "
                                "LEFT JOIN (SELECT kg.GruppeId, COUNT(*) AS Antall FROM d_KontaktGruppe kg "
                                "JOIN d_Kontakt k ON k.Id = kg.KontaktId WHERE ")
                 + Kontaktgrupper::levendeMedlemSql()
                 + QStringLiteral(" GROUP BY kg.GruppeId) a ON a.GruppeId = g.Id <hvor> ORDER BY g.Tekst, g.Id"));
    settKolonner({{QStringLiteral("Tekst"), QStringLiteral("Gruppenavn")}, {QStringLiteral("Antall"), QStringLiteral("Antall")}});
    settTomTekst(QStringLiteral("ingen grupper funnet"));
    settSokekolonner({QStringLiteral("g.Tekst")});
    sokefelt()->setPlaceholderText(QStringLiteral("søk etter grupper..."));
    // The search applies when the field is left, as on Enter (once).
    connect(sokefelt(), &QLineEdit::returnPressed, this, [this] { sokefelt()->setModified(false); });
    connect(sokefelt(), &QLineEdit::editingFinished, this, [this] {
        if (sokefelt()->isModified()) {
            sokefelt()->setModified(false);
            SettFilterSQL();
        }
    });
}

void TskjKontaktGruppeVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    betingelse.leggTil(QStringLiteral("COALESCE(g.Deleted, FALSE) = FALSE"));
}
