#include "avtaleredigering.h"

#include "avtaler.h"

#include "shell/flytttilsoppel.h"

#include "foundation/lagreoglogg.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

namespace {

const QString DatoFra = QStringLiteral("DatoFra");
const QString DatoTil = QStringLiteral("DatoTil");

}

Avtaleredigering::Avtaleredigering(const QString &forbindelse)
    : m_forbindelse(forbindelse), m_datasett(forbindelse, QStringLiteral("d_Avtale"), QStringLiteral("Id"), felter())
{
}

QList<DatasettFelt> Avtaleredigering::felter()
{
    using F = DatasettFelt;
    QList<DatasettFelt> f {
        F::beskriv(QStringLiteral("DeltakerId"), QStringLiteral("Deltaker"), FeltType::Heltall),
        F::beskriv(QStringLiteral("OrdningId"), QStringLiteral("Tiltak"), FeltType::Heltall),
        F::beskriv(DatoFra, QStringLiteral("Fra"), FeltType::Dato),
        F::beskriv(DatoTil, QStringLiteral("Til"), FeltType::Dato),
        F::beskriv(QStringLiteral("Formal"), QStringLiteral("Formål"), FeltType::Memo),
        F::beskriv(QStringLiteral("Kontakt1Id"), QStringLiteral("Ansvarlig"), FeltType::Heltall),
        F::beskriv(QStringLiteral("Kontakt2Id"), QStringLiteral("Arbeidsleder"), FeltType::Heltall),
        F::beskriv(QStringLiteral("SaksbehandlerAetatId"), QStringLiteral("Saksbehandler"), FeltType::Heltall),
        F::beskriv(QStringLiteral("NAVId"), QStringLiteral("NAV-avdeling"), FeltType::Heltall),
        F::beskriv(QStringLiteral("FastlegeID"), QStringLiteral("Fastlege"), FeltType::Heltall),
        F::beskriv(QStringLiteral("Kommentar"), QStringLiteral("Kommentar")),
        F::beskriv(QStringLiteral("AvdelingId"), QStringLiteral("Avdeling"), FeltType::Heltall),
        F::beskriv(QStringLiteral("StillingId"), QStringLiteral("Stilling"), FeltType::Heltall),
        F::beskriv(QStringLiteral("Lonn"), QStringLiteral("Lønnstrinn"), FeltType::Heltall),
        F::beskriv(QStringLiteral("TimerPrUke"), QStringLiteral("Timegruppe"), FeltType::Flyttall),
        F::beskriv(QStringLiteral("ArbeidsOppgaver"), QStringLiteral("Arbeidsoppgaver")),
        F::beskriv(QStringLiteral("ArbOmrade"), QStringLiteral("Arbeidsområde"), FeltType::Heltall),
        F::beskriv(QStringLiteral("SluttArsak"), QStringLiteral("Sluttårsak"), FeltType::Heltall),
        F::beskriv(QStringLiteral("ArbDest"), QStringLiteral("Yrkesfordeling"), FeltType::Heltall),
    };
    return f + Soppel::soppelFelter();
}

bool Avtaleredigering::hent(int avtaleId)
{
    m_feil.clear();
    if (m_datasett.redigeres())
        m_datasett.avbryt();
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
    if (!m_datasett.harRad() || !m_datasett.harFelt(felt)) {
        m_feil = QStringLiteral("Ingen tiltaksordning er valgt.");
        return false;
    }

    QStringList linjer;
    if (felt == DatoFra || felt == DatoTil) {
        const QDate ny = SqlValue::toDate(verdi);
        const QDate fra = felt == DatoFra ? ny : SqlValue::toDate(m_datasett.verdi(DatoFra));
        const QDate til = felt == DatoTil ? ny : SqlValue::toDate(m_datasett.verdi(DatoTil));
        m_feil = Avtaler::periodefeil(fra, til);
        if (!m_feil.isEmpty())
            return false;
        const QString etikett = felt == DatoFra ? AvtaleHistorikk::DatoFraEtikett : AvtaleHistorikk::DatoTilEtikett;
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
    if (!m_datasett.settVerdi(felt, verdi) || !LagreOgLogg(m_datasett, true)) {
        m_feil = m_datasett.feilmelding();
        m_datasett.avbryt();
        return false;
    }
    const int id = avtaleId();
    for (const QString &linje : std::as_const(linjer)) {
        if (!AvtaleHistorikk::skriv(QSqlDatabase::database(m_forbindelse, false), id, kilde, linje, &m_feil)) {
            transaksjon.rullTilbake();
            hent(id);
            m_feil = QStringLiteral("Endringen er ikke lagret fordi historikken ikke kunne skrives.\n") + m_feil;
            return false;
        }
    }
    if (!transaksjon.fullfor()) {
        const QString feil = transaksjon.feil();
        hent(id);
        m_feil = feil;
        return false;
    }
    return true;
}
