/*
 * Holds what a login produced and looks up names for the user's department and access group
 * through the data module's DLookup, trimming the result.
 */
#include "innloggetokt.h"

InnloggetOkt::InnloggetOkt(std::unique_ptr<DbConnection> forbindelse, std::unique_ptr<TdmData> data,
                           TilgangsRegler tilgang, const TBrukerInfo &bruker)
    : m_forbindelse(std::move(forbindelse))
    , m_data(std::move(data))
    , m_tilgang(std::move(tilgang))
    , m_bruker(bruker)
{
}

InnloggetOkt::~InnloggetOkt() = default;

QString InnloggetOkt::avdelingsnavn() const
{
    // -1 means all departments; 0 and other negative ids mean none and query nothing.
    if (m_bruker.AvdelingId == -1)
        return QStringLiteral("Alle avdelinger");
    if (m_bruker.AvdelingId <= 0)
        return {};
    return m_data->DLookup(QStringLiteral("Navn"), QStringLiteral("d_Avdeling"), QStringLiteral("Id = :id"),
                           QVariantMap{{QStringLiteral(":id"), m_bruker.AvdelingId}})
        .trimmed();
}

QString InnloggetOkt::tilgangsgruppenavn() const
{
    // An unknown group id gives whatever DLookup returns when no row matches, trimmed.
    return m_data
        ->DLookup(QStringLiteral("GruppeNavn"), QStringLiteral("d_Gruppe_Tilgang_Grupper"), QStringLiteral("Id = :id"),
                  QVariantMap{{QStringLiteral(":id"), m_bruker.Tilgang}})
        .trimmed();
}
