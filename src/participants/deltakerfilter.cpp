/*
 * Builds the WHERE conditions of the participant list from the user's selection. bygg always adds
 * the not-deleted and visible-id conditions, then the conditions of the chosen page, then the
 * active rule. status, sok and dag add their parts to the same SqlBetingelse, with each value as a
 * new parameter.
 */
#include "deltakerfilter.h"

#include "aktivavtale.h"

#include "contacts/kontaktnavn.h"

#include "foundation/sqlbetingelse.h"

#include "foundation/idbetingelse.h"
#include "foundation/sqlvalue.h"

namespace Deltakerfilter {

namespace {

QString dag(SqlBetingelse &b, const QDate &idag)
{
    // Each call adds a new parameter, even for the same date.
    return b.nyParameter(SqlValue::date(idag));
}

void status(SqlBetingelse &b, int valg, const QDate &idag)
{
    switch (valg) {
    case Deltakerutvalg::Planlagt:
        b.leggTil(QStringLiteral("a.DatoFra > ") + dag(b, idag));
        break;
    // The running-period test gets today as both ends, as two separate parameters, with fra
    // created before the second.
    case Deltakerutvalg::IGang: {
        const QString fra = dag(b, idag);
        b.leggTil(AktivAvtale::periodeSql(QStringLiteral("a"), fra, dag(b, idag)));
        break;
    }
    case Deltakerutvalg::Avsluttet:
        // An agreement with no end date is never ended here.
        b.leggTil(QStringLiteral("(a.DatoTil IS NOT NULL AND a.DatoTil < ") + dag(b, idag) + QLatin1Char(')'));
        break;
    case Deltakerutvalg::PaVenteliste:
        b.leggTil(QStringLiteral("a.DatoFra IS NULL"));
        break;
    // A value matched by none of the cases adds no condition.
    default:
        break;
    }
}

void sok(SqlBetingelse &b, const QString &tekst)
{
    const QString s = tekst.trimmed();
    // Blank or whitespace-only text adds no condition.
    if (s.isEmpty())
        return;
    // The text is searched in the contact's name joined by a space to the trimmed employee number,
    // so one search matches either.
    b.leggTil(QStringLiteral("vt_inneholder(") + KontaktNavnSql(QStringLiteral("k"))
              + QStringLiteral(" || ' ' || COALESCE(TRIM(d.AnsattNr), ''), ")
              + b.nyParameter(s) + QLatin1Char(')'));
}

}

void bygg(SqlBetingelse &b, const Deltakerutvalg &u, const QList<int> &synlige, int brukerAnsattId, const QDate &idag)
{
    b.leggTil(QStringLiteral("(d.Deleted IS NULL OR d.Deleted = FALSE)"));
    b.leggTil(QStringLiteral("(a.Deleted IS NULL OR a.Deleted = FALSE)"));
    // Only participants whose id is in synlige can appear.
    b.leggTil(IdBetingelse::iListe(QStringLiteral("d.Id"), synlige));

    const QString &side = u.side;
    // The base statement joins the participant's live agreements: "Søk
    // blant alle" also lists a participant without one (all deleted, or
    // none yet), as the access rule keeps them visible; every other page
    // picks participants by an agreement.
    if (side != Deltakerutvalg::Navn)
        b.leggTil(QStringLiteral("a.Id IS NOT NULL"));
    if (side == Deltakerutvalg::Navn) {
        sok(b, u.sokeTekst);
    } else if (side == Deltakerutvalg::Mine) {
        b.leggTil(QStringLiteral("d.Id IN (SELECT da.DeltakerId FROM d_Deltaker_Ansvarlig da WHERE da.AnsvarligId = ")
                  + b.nyParameter(brukerAnsattId) + QLatin1Char(')'));
        sok(b, u.sokeTekst);
    } else if (side == Deltakerutvalg::PrSaksbeh) {
        // On the caseworker, responsible, work-leader and Avdeling pages, an id of 0 or less adds
        // no condition, so every agreement passes.
        if (u.saksbehandler > 0)
            b.leggTil(QStringLiteral("a.SaksbehandlerAetatId = ") + b.nyParameter(u.saksbehandler));
    } else if (side == Deltakerutvalg::Ansvarlig) {
        if (u.ansvarlig > 0)
            b.leggTil(QStringLiteral("a.Kontakt1Id = ") + b.nyParameter(u.ansvarlig));
    } else if (side == Deltakerutvalg::Arbeidsleder) {
        if (u.arbeidsleder > 0)
            b.leggTil(QStringLiteral("a.Kontakt2Id = ") + b.nyParameter(u.arbeidsleder));
    } else if (side == Deltakerutvalg::Status) {
        status(b, u.status, idag);
    } else if (side == Deltakerutvalg::Ordning) {
        // On the Ordning page, 0 or less is not "all" but selects agreements whose scheme join
        // found none.
        if (u.ordning > 0)
            b.leggTil(QStringLiteral("o.Id = ") + b.nyParameter(u.ordning));
        else
            b.leggTil(QStringLiteral("o.Id IS NULL"));
    } else if (side == Deltakerutvalg::Avdeling) {
        if (u.avdeling > 0)
            b.leggTil(QStringLiteral("a.AvdelingId = ") + b.nyParameter(u.avdeling));
    } else if (side == Deltakerutvalg::Venteliste) {
        b.leggTil(QStringLiteral("a.DatoFra IS NULL"));
        if (u.ventelisteOrdning > 0)
            b.leggTil(QStringLiteral("o.Id = ") + b.nyParameter(u.ventelisteOrdning));
    }

    // A page that picks agreements by a period of their own (waiting list,
    // planned, ended) would be empty under the running-period rule, so
    // there "vis kun aktive" keeps only the participant's flag.
    const bool egenPeriode = side == Deltakerutvalg::Venteliste
        || (side == Deltakerutvalg::Status && u.status != Deltakerutvalg::AlleStatuser);
    // Example: Venteliste with kunAktive adds only deltakerSql on d; Navn with kunAktive adds
    // AktivAvtale::leggTil's running-period rule with today.
    if (u.kunAktive && egenPeriode)
        b.leggTil(AktivAvtale::deltakerSql(QStringLiteral("d")));
    else if (u.kunAktive)
        AktivAvtale::leggTil(b, QStringLiteral("a"), QStringLiteral("d"), idag);
}

}
