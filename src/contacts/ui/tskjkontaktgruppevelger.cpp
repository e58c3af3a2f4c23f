#include "tskjkontaktgruppevelger.h"

#include "contacts/kontaktgruppeliste.h"

#include <QLineEdit>

TskjKontaktGruppeVelger::TskjKontaktGruppeVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Kontaktgruppeliste::grunnSql(kontekst.tilgang()));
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
    // The counts follow the rules as they are now (they may have been read again).
    settGrunnSql(Kontaktgruppeliste::grunnSql(kontekst().tilgang()));
    Kontaktgruppeliste::leggTil(betingelse);
}
