/*
 * Builds the benchmark shell: a user with id and contact id 1, one rule on module "-1" granting
 * view, new, delete and edit, and, on top of the form register, the lookup, the navigator and the
 * screen context.
 */
#include "benchskall.h"

namespace {

TTilgang alt()
{
    TTilgang t;
    t.Modul = QStringLiteral("-1");
    t.Vis = t.Ny = t.Slett = t.Rediger = true;
    return t;
}

TBrukerInfo benchbruker()
{
    TBrukerInfo b;
    b.Id = 1;
    b.KontaktId = 1;
    b.FulltNavn = QStringLiteral("Bench");
    return b;
}

}

Benchskall::Benchskall(const QSqlDatabase &db)
    : m_data(db.connectionName()), m_bruker(benchbruker()), m_regler({alt()}, -1, 1),
      m_register(SkjemaRegister::RegistrerSkjema(db))
{
    // Without a register the three pointers stay empty, so kontekst() may be called only when
    // gyldig() is true.
    if (!m_register)
        return;
    m_oppslag = std::make_unique<DialogOppslag>(m_data, m_regler, m_meldinger);
    m_navigator = std::make_unique<Skjemanavigator>(*m_register, m_regler, m_fabrikk, m_vindu);
    m_kontekst = std::make_unique<SkjermKontekst>(
        SkjermOkt {m_data, m_bruker, m_prog, m_regler, *m_register, m_meldinger, *m_oppslag}, *m_navigator, m_sporer,
        m_kommandoer, m_fabrikk);
}
