/*
 * Loads one d_Avtale row into a Datasett keyed on Id and changes it one field at a time. hent
 * picks the row or shows none. sett checks a date against the stored other date, saves the field,
 * then writes the history lines in the same database transaction. When a history line fails, the
 * transaction is rolled back and the row reloaded. m_feil holds the message of the last hent or
 * sett, and each of them clears it first.
 */
#include "avtaleredigering.h"

#include "avtaler.h"

#include "shell/flytttilsoppel.h"

#include "foundation/lagreoglogg.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

namespace {

const QString Tabell = QStringLiteral("d_Avtale");
const QString DatoFra = QStringLiteral("DatoFra");
const QString DatoTil = QStringLiteral("DatoTil");

}

// The dataset's fields come from the same description that datasettbeskrivelse() builds, so the
// columns it loads include the recycle-bin ones.
Avtaleredigering::Avtaleredigering(const QString &forbindelse)
    : m_forbindelse(forbindelse),
      m_datasett(forbindelse, Tabell, QStringLiteral("Id"), datasettbeskrivelse().felter())
{
}

Datasettbeskrivelse Avtaleredigering::datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {
        {QStringLiteral("DeltakerId"), QStringLiteral("Deltaker")},
        {QStringLiteral("OrdningId"), QStringLiteral("Tiltak")},
        {DatoFra, QStringLiteral("Fra")},
        {DatoTil, QStringLiteral("Til")},
        {QStringLiteral("Formal"), QStringLiteral("Formål")},
        {QStringLiteral("Kontakt1Id"), QStringLiteral("Ansvarlig")},
        {QStringLiteral("Kontakt2Id"), QStringLiteral("Arbeidsleder")},
        {QStringLiteral("SaksbehandlerAetatId"), QStringLiteral("Saksbehandler")},
        {QStringLiteral("NAVId"), QStringLiteral("NAV-avdeling")},
        {QStringLiteral("FastlegeID"), QStringLiteral("Fastlege")},
        {QStringLiteral("Kommentar"), QStringLiteral("Kommentar")},
        {QStringLiteral("AvdelingId"), QStringLiteral("Avdeling")},
        {QStringLiteral("StillingId"), QStringLiteral("Stilling")},
        {QStringLiteral("Lonn"), QStringLiteral("Lønnstrinn")},
        {QStringLiteral("TimerPrUke"), QStringLiteral("Timegruppe")},
        {QStringLiteral("ArbeidsOppgaver"), QStringLiteral("Arbeidsoppgaver")},
        {QStringLiteral("ArbOmrade"), QStringLiteral("Arbeidsområde")},
        {QStringLiteral("SluttArsak"), QStringLiteral("Sluttårsak")},
        {QStringLiteral("ArbDest"), QStringLiteral("Yrkesfordeling")},
    };
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(Tabell, kolonner);
}

bool Avtaleredigering::hent(int avtaleId)
{
    m_feil.clear();
    // A pending edit is cancelled first, so an unsaved value is not carried over to the next row.
    if (m_datasett.redigeres())
        m_datasett.avbryt();
    // Zero or a negative id shows no row and returns whatever visIngenRad returns.
    if (avtaleId <= 0)
        return m_datasett.visIngenRad();
    if (m_datasett.hent(avtaleId))
        return true;
    m_feil = m_datasett.feilmelding();
    m_datasett.visIngenRad();
    return false;
}

int Avtaleredigering::avtaleId() const
{
    return m_datasett.harRad() ? m_datasett.nokkel().toInt() : 0;
}

bool Avtaleredigering::sett(const QString &felt, const QVariant &verdi, const AvtaleHistorikk::Kilde &kilde,
                            const std::optional<QString> &historikk)
{
    m_feil.clear();
    // Without a row, or for a field the dataset lacks, nothing is written.
    if (!m_datasett.harRad() || !m_datasett.harFelt(felt)) {
        m_feil = QStringLiteral("Ingen tiltaksordning er valgt.");
        return false;
    }

    QStringList linjer;
    if (felt == DatoFra || felt == DatoTil) {
        const QDate ny = SqlValue::toDate(verdi);
        // The date not being changed is read from the row, so a new DatoTil is checked against the
        // stored DatoFra and the reverse; a refused period returns before any transaction opens.
        const QDate fra = felt == DatoFra ? ny : SqlValue::toDate(m_datasett.verdi(DatoFra));
        const QDate til = felt == DatoTil ? ny : SqlValue::toDate(m_datasett.verdi(DatoTil));
        m_feil = Avtaler::periodefeil(fra, til);
        if (!m_feil.isEmpty())
            return false;
        const QString etikett = felt == DatoFra ? AvtaleHistorikk::DatoFraEtikett : AvtaleHistorikk::DatoTilEtikett;
        // datoEndring compares the stored date with the new one under the matching label, and a
        // line is added only when it returns one; the caller's line follows it.
        if (const auto linje = AvtaleHistorikk::datoEndring(etikett, SqlValue::toDate(m_datasett.verdi(felt)), ny))
            linjer << *linje;
    }
    if (historikk)
        linjer << *historikk;

    Transaksjon transaksjon(QSqlDatabase::database(m_forbindelse, false));
    if (!transaksjon.aktiv()) {
        m_feil = transaksjon.feil();
        return false;
    }
    // On a failed set or save the edit is cancelled, so the row keeps its old value.
    if (!m_datasett.settVerdi(felt, verdi) || !LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        m_datasett.avbryt();
        return false;
    }
    const int id = avtaleId();
    for (const QString &linje : std::as_const(linjer)) {
        // Each line is written with the saved row's id inside the open transaction; a failure
        // rolls the transaction back and reloads the row from the database.
        if (!AvtaleHistorikk::skriv(QSqlDatabase::database(m_forbindelse, false), id, kilde, linje, &m_feil)) {
            transaksjon.rullTilbake();
            hent(id);
            m_feil = QStringLiteral("Endringen er ikke lagret fordi historikken ikke kunne skrives.\n") + m_feil;
            return false;
        }
    }
    // hent clears m_feil, so the commit's message is set after the reload.
    if (!transaksjon.fullfor()) {
        const QString feil = transaksjon.feil();
        hent(id);
        m_feil = feil;
        return false;
    }
    return true;
}
