#include "kontaktregister.h"

#include "shell/flytttilsoppel.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Kontaktregister {

QList<DatasettFelt> felter()
{
    const auto t = [](const char *navn) { return DatasettFelt::beskriv(QString::fromLatin1(navn), QString::fromLatin1(navn)); };
    QList<DatasettFelt> f {
        DatasettFelt::beskriv(QStringLiteral("Person"), QStringLiteral("Person"), FeltType::Logisk),
        t("Fornavn"), t("Etternavn"),
        DatasettFelt::beskriv(QStringLiteral("Fodselsdato"), QStringLiteral("Fodselsdato"), FeltType::Dato),
        t("PersonNr"), t("Kjonn"),
        DatasettFelt::beskriv(QStringLiteral("Land"), QStringLiteral("Land"), FeltType::Heltall),
        t("Tlfpriv"), t("Tlfarb"), t("Telefax"), t("Faks2"), t("Mobil"), t("Mobil2"),
        DatasettFelt::beskriv(QStringLiteral("Adresse"), QStringLiteral("Adresse"), FeltType::Memo),
        DatasettFelt::beskriv(QStringLiteral("Adresse2"), QStringLiteral("Adresse2"), FeltType::Memo),
        t("PostNr"), t("Epost"), t("Epost2"), t("Web"), t("Fri1"), t("Fri2"), t("Fri3"),
        t("Kallenavn"), t("GiroNr"), t("KundeNr"),
        DatasettFelt::beskriv(QStringLiteral("Merknad"), QStringLiteral("Merknad"), FeltType::Memo),
        t("Status"), t("KontaktBilde"),
    };
    f << Soppel::soppelFelter();
    return f;
}

int opprett(const QSqlDatabase &db, bool person, QString *feil)
{
    Datasett kontakt(db.connectionName(), Tabell, QStringLiteral("Id"), felter());
    kontakt.settInn();
    kontakt.settVerdi(QStringLiteral("Etternavn"), QStringLiteral("<Ny>"));
    kontakt.settVerdi(QStringLiteral("Land"), 1);
    kontakt.settVerdi(QStringLiteral("Person"), person);
    kontakt.settVerdi(QStringLiteral("Status"), QStringLiteral("Aktiv"));
    if (!LagreOgLogg(kontakt, true)) {
        if (feil)
            *feil = kontakt.feilmelding();
        return 0;
    }
    return kontakt.nokkel().toInt();
}

int deltakerId(const QSqlDatabase &db, int kontaktId)
{
    if (kontaktId <= 0)
        return 0;
    const QString sql = QStringLiteral("SELECT MIN(Id) FROM d_Deltaker WHERE KontaktId = :k AND COALESCE(Deleted, FALSE) = FALSE");
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":k"), kontaktId);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        return 0;
    }
    return PostVerdi::heltall(q.value(0));
}

Tilknytning tilknyttet(const QSqlDatabase &db, int kontaktId)
{
    const QString sql = QStringLiteral(
        "SELECT k.Id, k.Etternavn FROM d_KontaktRelasjon r JOIN d_Kontakt k ON k.Id = r.KontaktTilId "
        "WHERE r.KontaktFraId = :k AND COALESCE(r.Deleted, FALSE) = FALSE AND COALESCE(k.Person, FALSE) = FALSE "
        "ORDER BY r.Id LIMIT 1");
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":k"), kontaktId);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return {};
    }
    if (!q.next())
        return {};
    return {PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1))};
}

}
