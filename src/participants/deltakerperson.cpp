#include "deltakerperson.h"

#include "contacts/kontaktnavn.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

QString Deltakerperson::navn() const
{
    return KontaktNavn(person, fornavn, etternavn);
}

std::optional<Deltakerperson> Deltakerperson::les(const QSqlDatabase &db, int kontaktId, QString *feil)
{
    if (feil)
        feil->clear();
    if (kontaktId <= 0)
        return std::nullopt;
    const QString sql = QStringLiteral("SELECT Person, Etternavn, Fornavn, Fodselsdato, PersonNr, Tlfpriv, Tlfarb, Mobil, "
                                       "Epost, Adresse, PostNr FROM d_Kontakt WHERE Id = :id");
    QSqlQuery q(db);
    // A statement SQLite refuses already fails at prepare: its message is
    // the one to show, not the later "parameter count mismatch".
    const bool forberedt = q.prepare(sql);
    if (forberedt)
        q.bindValue(QStringLiteral(":id"), kontaktId);
    if (!forberedt || !q.exec()) {
        loggSqlFeil(sql, q.lastError());
        if (feil)
            *feil = q.lastError().databaseText().trimmed().isEmpty() ? q.lastError().text().trimmed()
                                                                     : q.lastError().databaseText().trimmed();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    const auto tekst = [&q](int kolonne) { return SqlValue::toText(q.value(kolonne)).trimmed(); };
    Deltakerperson p;
    // A contact without the mark is a person, as on the contact form.
    p.person = q.value(0).isNull() || SqlValue::toLogical(q.value(0));
    p.etternavn = tekst(1);
    p.fornavn = tekst(2);
    p.fodt = SqlValue::toDate(q.value(3));
    p.personNr = tekst(4);
    p.tlfPriv = tekst(5);
    p.tlfArb = tekst(6);
    p.mobil = tekst(7);
    p.epost = tekst(8);
    p.adresse = tekst(9);
    p.postNr = tekst(10);
    return p;
}
