/*
 * Reads and writes a user's settings in their d_Bruker row and copies them to and from
 * TBrukerInfo. les and lagre run named parameters through SqlParametre and log a failed query with
 * loggSqlFeil; logical columns pass through SqlValue's conversions both ways. kopierTil and fra
 * copy the same six fields.
 */
#include "brukerinnstillinger.h"

#include "tbrukerinfo.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlQuery>

std::optional<Brukerinnstillinger> Brukerinnstillinger::les(const QSqlDatabase &db, int brukerId)
{
    const QString tekst = QStringLiteral("SELECT FletteKlammer, FletteFarge, SlettSoppel, SlettSoppelDager, LagreEditor, "
                                         "LagreEditorMinutt FROM d_Bruker WHERE Id = :id");
    QSqlQuery q(db);
    if (!SqlParametre(QVariantMap{{QStringLiteral(":id"), brukerId}}).kjor(q, tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    // An id with no row also gives nothing, but unlike a failed query this is not logged.
    if (!q.next())
        return std::nullopt;
    Brukerinnstillinger b;
    b.FletteKlammer = SqlValue::toLogical(q.value(0));
    b.FletteFarge = SqlValue::toLogical(q.value(1));
    b.SlettSoppel = SqlValue::toLogical(q.value(2));
    // toInt gives 0 for NULL or a value that is no number.
    b.SlettSoppelDager = q.value(3).toInt();
    b.LagreEditor = SqlValue::toLogical(q.value(4));
    b.LagreEditorMinutt = q.value(5).toInt();
    return b;
}

bool Brukerinnstillinger::lagre(const QSqlDatabase &db, int brukerId) const
{
    // LagreEditor and LagreEditorMinutt are not written, so the stored autosave settings stay as
    // they were, whatever this object holds.
    const QString tekst = QStringLiteral("UPDATE d_Bruker SET FletteKlammer = :k, FletteFarge = :f, SlettSoppel = :s, "
                                         "SlettSoppelDager = :d WHERE Id = :id");
    QSqlQuery q(db);
    const SqlParametre p(QVariantMap {{QStringLiteral(":k"), SqlValue::logical(FletteKlammer)},
                                      {QStringLiteral(":f"), SqlValue::logical(FletteFarge)},
                                      {QStringLiteral(":s"), SqlValue::logical(SlettSoppel)},
                                      {QStringLiteral(":d"), SlettSoppelDager},
                                      {QStringLiteral(":id"), brukerId}});
    if (!p.kjor(q, tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return false;
    }
    // Success needs exactly one changed row; an unknown id gives false without a log entry.
    return q.numRowsAffected() == 1;
}

void Brukerinnstillinger::kopierTil(TBrukerInfo &bruker) const
{
    bruker.FletteKlammer = FletteKlammer;
    bruker.FletteFarge = FletteFarge;
    bruker.SlettSoppel = SlettSoppel;
    bruker.SlettSoppelDager = SlettSoppelDager;
    bruker.LagreEditor = LagreEditor;
    bruker.LagreEditorMinutt = LagreEditorMinutt;
}

Brukerinnstillinger Brukerinnstillinger::fra(const TBrukerInfo &bruker)
{
    Brukerinnstillinger b;
    b.FletteKlammer = bruker.FletteKlammer;
    b.FletteFarge = bruker.FletteFarge;
    b.SlettSoppel = bruker.SlettSoppel;
    b.SlettSoppelDager = bruker.SlettSoppelDager;
    b.LagreEditor = bruker.LagreEditor;
    b.LagreEditorMinutt = bruker.LagreEditorMinutt;
    return b;
}
