/*
 * Builds the sort choices of the text-template lookup for one participant, and the statement that
 * lists the templates for a choice. The list always starts with "< Alle >" and "< Felles >". A
 * participant with agreements then gets one entry per agreement, newest first, with m_start set to
 * the active one that started earliest when there is any; a participant without agreements gets
 * every scheme instead. maler() turns a choice into SQL for all templates, the shared ones
 * (OrdningId -1) or one scheme's.
 */
#include "tekstmalsortering.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

struct Avtale
{
    int ordningId = 0;
    QString kode;
    QDate fra;
    QDate til;
};

QString dato(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool aktiv(const Avtale &a, const QDate &idag)
{
    // An agreement is active on idag when it started on or before that day and has not ended
    // before it; one without a start date is never active.
    return a.fra.isValid() && a.fra <= idag && (!a.til.isValid() || a.til >= idag);
}

// Newest first: by start, an open end counting as the latest.
bool nyereEnn(const Avtale &x, const Avtale &y)
{
    // A missing start date sorts last, and among agreements with the same start, a missing end
    // sorts first.
    if (x.fra != y.fra)
        return !y.fra.isValid() || (x.fra.isValid() && x.fra > y.fra);
    if (x.til != y.til)
        return !x.til.isValid() || (y.til.isValid() && x.til > y.til);
    return false;
}

}

std::optional<TekstmalSortering> TekstmalSortering::les(const QSqlDatabase &db, int deltakerId, const QDate &idag)
{
    TekstmalSortering s;
    s.m_valg.append({Valg::Type::Alle, 0, QStringLiteral("< Alle >")});
    // Felles carries -1, the OrdningId that maler() binds for shared templates.
    s.m_valg.append({Valg::Type::Felles, -1, QStringLiteral("< Felles >")});

    const QString avtaleSql = QStringLiteral(
        "SELECT a.OrdningId, o.Kode, a.DatoFra, a.DatoTil FROM d_Avtale a INNER JOIN d_Ordning o ON o.Id = a.OrdningId "
        "WHERE a.DeltakerId = :deltaker AND (a.Deleted IS NULL OR a.Deleted = FALSE) ORDER BY a.Id DESC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(avtaleSql);
    q.bindValue(QStringLiteral(":deltaker"), deltakerId);
    if (!q.exec()) {
        loggSqlFeil(avtaleSql, q.lastError());
        return std::nullopt;
    }
    QList<Avtale> avtaler;
    while (q.next())
        avtaler.append({PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)), SqlValue::toDate(q.value(2)),
                        SqlValue::toDate(q.value(3))});
    // stable_sort keeps the ORDER BY a.Id DESC order among equal dates, so the newer row stays
    // first.
    std::stable_sort(avtaler.begin(), avtaler.end(), nyereEnn);

    if (!avtaler.isEmpty()) {
        int start = -1;
        for (qsizetype i = 0; i < avtaler.size(); ++i) {
            const Avtale &a = avtaler[i];
            s.m_valg.append({Valg::Type::Avtale, a.ordningId,
                             a.kode + QStringLiteral(": ") + dato(a.fra) + QStringLiteral(" - ") + dato(a.til)});
            // Among active agreements the earliest start wins; the strict < keeps the first one
            // listed when starts are equal.
            if (aktiv(a, idag) && (start < 0 || a.fra < avtaler[start].fra))
                start = int(i);
        }
        // The +2 skips the two fixed entries, so an active agreement at avtaler[1] gives m_start
        // 3. With none active, m_start keeps its default.
        if (start >= 0)
            s.m_start = start + 2;
        return s;
    }

    // Only a participant without agreements is offered every scheme, sorted by code.
    const QString ordningSql =
        QStringLiteral("SELECT Id, Kode FROM d_Ordning WHERE (Deleted IS NULL OR Deleted = FALSE) ORDER BY Kode, Id");
    if (!q.exec(ordningSql)) {
        loggSqlFeil(ordningSql, q.lastError());
        return std::nullopt;
    }
    while (q.next())
        s.m_valg.append({Valg::Type::Ordning, PostVerdi::heltall(q.value(0)),
                         QLatin1Char('<') + PostVerdi::tekst(q.value(1)) + QLatin1Char('>')});
    return s;
}

OppslagSql TekstmalSortering::maler(const Valg &valg)
{
    QString sql = QStringLiteral("SELECT Id, Navn, OrdningId FROM d_MalInnhold "
                                 "WHERE Aktiv = TRUE AND (Deleted IS NULL OR Deleted = FALSE)");
    QVariantMap verdier;
    if (valg.type == Valg::Type::Alle)
        return {sql + QStringLiteral(" ORDER BY OrdningId, Navn COLLATE \"nb-NO-x-icu\""), verdier};
    sql += QStringLiteral(" AND OrdningId = :ordning ORDER BY Navn COLLATE \"nb-NO-x-icu\"");
    // Felles binds -1, while agreement and scheme entries bind their own ordningId.
    verdier.insert(QStringLiteral(":ordning"), valg.type == Valg::Type::Felles ? -1 : valg.ordningId);
    return {sql, verdier};
}
