/*
 * Turns a chosen report into rows or pages. A registered built-in layout reads its own rows and
 * layout. Otherwise the rows come from the report's stored SQL with the period filled in. A
 * user-defined report without SQL instead gets a statement built from its fields, filtered by the
 * user's selection choices and the participants the user may see. All pages go through sider,
 * which adds the company's merge fields and the header template of the orientation before
 * Rapportdokument lays them out.
 */
#include "rapportkjoring.h"

#include "rapportdokument.h"
#include "rapportsql.h"
#include "sporringsrapport.h"

#include "access/tilgangdeltakere.h"
#include "documents/dokumentformat.h"
#include "documents/flettekjoring.h"
#include "documents/flettesql.h"
#include "foundation/sqlfeil.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

void settFeil(QString *feil, const QString &tekst)
{
    if (feil)
        *feil = tekst;
}

// Data source 5 (a journal entry) with no entry: the company's fields.
constexpr int TopptekstDatakilde = 5;

}

std::optional<Rapportrader> Rapportkjoring::bygdeRader(const TRapportInfo &info, const QList<Egenutvalg::Valg> &egne,
                                                       QString *feil) const
{
    // If the definitions cannot be read, that is not an error here: the statement is built without
    // their expressions, and where() gets an empty list.
    const std::optional<QList<Egenutvalg::Definisjon>> defs = Egenutvalg::les(m_miljo.db, info.RappId);
    QStringList uttrykk;
    if (defs)
        for (const Egenutvalg::Definisjon &d : *defs)
            uttrykk << d.felt << d.nokkel;
    const std::optional<RapportSql> setning = RapportSql::bygg(m_miljo.db, info.RappId, uttrykk);
    const std::optional<QList<int>> synlige = TilgangDeltakere::finn(m_miljo.db, m_miljo.regler);
    if (!setning || !synlige) {
        settFeil(feil, Sporringsrapport::SporringFeilet);
        return std::nullopt;
    }
    // Without shown fields there is nothing to run.
    if (setning->sql.isEmpty())
        return Rapportrader{};
    QList<Egenutvalg::Valg> valg = egne;
    // Pads the choices so every definition has one; e.g. three definitions and one choice add two
    // default Valg{} for the last two.
    while (defs && valg.size() < defs->size())
        valg.append(Egenutvalg::Valg{});
    const Egenutvalg::Betingelse hvor = Egenutvalg::where(defs ? *defs : QList<Egenutvalg::Definisjon>{}, valg, *synlige);
    QString sql = setning->sql;
    // Only the first "<WHERE>" is replaced; bygg puts it after the joins and before any ORDER BY.
    sql.replace(sql.indexOf(RapportSql::Plassholder), RapportSql::Plassholder.size(), hvor.sql);
    std::optional<Rapportrader> rader = Sporringsrapport::kjor(m_miljo.db, {sql, hvor.verdier}, feil);
    if (rader) {
        // Captions and widths come from the field settings, not from the query's column names.
        rader->titler = setning->titler;
        rader->bredder = setning->bredder;
    }
    return rader;
}

std::optional<Rapportrader> Rapportkjoring::regnearkrader(const TRapportInfo &info, const QDate &fra,
                                                          const QDate &til, QString *feil,
                                                          const QList<Egenutvalg::Valg> &egne) const
{
    // Only a user-defined report with no stored SQL is built from its fields; one with SQL runs it
    // the same way a built-in report does.
    if (info.Egendefinert && info.RappSQLText.trimmed().isEmpty())
        return bygdeRader(info, egne, feil);
    if (info.RappSQLText.trimmed().isEmpty()) {
        settFeil(feil, Sporringsrapport::SporringFeilet);
        return std::nullopt;
    }
    const auto setning = Sporringsrapport::medDatoer(info.RappSQLText, fra, til, feil);
    if (!setning)
        return std::nullopt;
    return Sporringsrapport::kjor(m_miljo.db, *setning, feil);
}

bool Rapportkjoring::kanSkrivesUt(const TRapportInfo &info, const QString &registerkode) const
{
    if (!registerkode.isEmpty() && m_miljo.katalog.kjenner(registerkode))
        return true;
    return info.Egendefinert || !info.RappSQLText.trimmed().isEmpty();
}

std::optional<Dokument> Rapportkjoring::topptekstmal(const QSqlDatabase &db, bool liggende)
{
    const QString sql = QStringLiteral("SELECT Innhold FROM d_MalDokument WHERE Navn = ? ORDER BY Id");
    QSqlQuery q(db);
    q.prepare(sql);
    // The orientation chooses the template by name; if several have that name, the lowest Id wins.
    q.addBindValue(liggende ? QStringLiteral("Rapport, topptekst liggende") : QStringLiteral("Rapport, topptekst stående"));
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    // A missing or NULL template is not an error; the report is then drawn without a header
    // template.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return Dokumentformat::last(q.value(0).toByteArray());
}

Dokument Rapportkjoring::sider(const Rapportoppsett &oppsett, const Rapportrader &rader) const
{
    Flettegrunnlag grunnlag;
    grunnlag.brukerNavn = m_miljo.brukerNavn;
    grunnlag.idag = m_miljo.idag;
    // A failing merge statement is logged where it runs; the header's
    // fields then stay empty and the report is still drawn.
    const Flettekjoring::Resultat data = Flettekjoring::kjor(m_miljo.db, FletteSql(m_miljo.db, TopptekstDatakilde, 0));
    if (data.ok)
        grunnlag.rad = data.rad;
    const std::optional<Dokument> mal = topptekstmal(m_miljo.db, oppsett.liggende);
    // A pointer is passed so that nullptr can mean "no template"; mal outlives the call to lag.
    return Rapportdokument::lag(oppsett, rader, mal ? &*mal : nullptr, grunnlag, m_miljo.idag);
}

std::optional<Dokument> Rapportkjoring::dokument(const TRapportInfo &info, const QString &registerkode,
                                                 const Rapportparametre &parametre, const QDate &fra,
                                                 const QDate &til, QString *feil,
                                                 const QList<Egenutvalg::Valg> &egne) const
{
    if (!registerkode.isEmpty()) {
        // An unknown code falls through to the report's own rows instead of failing.
        if (std::unique_ptr<Rapportlayout> layout = m_miljo.katalog.lag(registerkode)) {
            // The layout is built fresh on each call, and oppsett and les get the same grunnlag,
            // so both see the same parameters and day.
            const Rapportgrunnlag g {m_miljo.db, parametre, m_miljo.regler, m_miljo.idag};
            const std::optional<Rapportrader> rader = layout->les(g, feil);
            if (!rader)
                return std::nullopt;
            return sider(layout->oppsett(g), *rader);
        }
    }
    // With neither a layout nor rows of its own, the user is told this report has no printout yet.
    if (!info.Egendefinert && info.RappSQLText.trimmed().isEmpty()) {
        settFeil(feil, IngenUtskrift);
        return std::nullopt;
    }
    const std::optional<Rapportrader> rader = regnearkrader(info, fra, til, feil, egne);
    if (!rader)
        return std::nullopt;
    Rapportoppsett oppsett;
    oppsett.tittel = info.RappNavn;
    // User-defined reports use their stored paper direction (2 is landscape). Other reports turn
    // landscape above six columns: seven columns print lying, six print standing.
    oppsett.liggende = info.Egendefinert ? info.RappRetning == 2 : rader->kolonner.size() > 6;
    // The period line appears only when both dates are valid and the SQL uses a date placeholder,
    // in any letter case.
    if (fra.isValid() && til.isValid() && info.RappSQLText.contains(QRegularExpression(
                                              QStringLiteral("<(FraDato|TilDato)>"), QRegularExpression::CaseInsensitiveOption)))
        oppsett.utvalgstekst = QStringLiteral("Periode: %1 - %2")
                                   .arg(fra.toString(QStringLiteral("dd.MM.yyyy")), til.toString(QStringLiteral("dd.MM.yyyy")));
    return sider(oppsett, *rader);
}
