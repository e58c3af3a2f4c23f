#pragma once

#include "tbrukerinfo.h"
#include "tilgangsregler.h"

#include "foundation/dbconnection.h"
#include "foundation/tdmdata.h"

#include <memory>

// What a successful login hands to the main window: the data module on its
// own connection with the shared lookup lists open, the access rules of the
// user's group and the user record as the login filled it.
class InnloggetOkt
{
public:
    InnloggetOkt(std::unique_ptr<DbConnection> forbindelse, std::unique_ptr<TdmData> data, TilgangsRegler tilgang,
                 const TBrukerInfo &bruker);
    ~InnloggetOkt();
    InnloggetOkt(const InnloggetOkt &) = delete;
    InnloggetOkt &operator=(const InnloggetOkt &) = delete;

    DbConnection &forbindelse() { return *m_forbindelse; }
    TdmData &data() { return *m_data; }
    const TdmData &data() const { return *m_data; }
    TilgangsRegler &tilgang() { return m_tilgang; }
    const TBrukerInfo &bruker() const { return m_bruker; }

    // Names for showing who is logged in: the user's department ("Alle
    // avdelinger" for -1, empty when none) and access group.
    QString avdelingsnavn() const;
    QString tilgangsgruppenavn() const;

private:
    // Declared before the data module so the module's queries go first.
    std::unique_ptr<DbConnection> m_forbindelse;
    std::unique_ptr<TdmData> m_data;
    TilgangsRegler m_tilgang;
    TBrukerInfo m_bruker;
};
