#pragma once

#include "avtalehistorikk.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"

#include <QString>
#include <QVariant>

#include <optional>

// The selected agreement of the agreement page: its row, and the change of
// one field at a time, saved at once together with its history line in one
// transaction. A period whose end lies before its start is refused.
class Avtaleredigering
{
public:
    explicit Avtaleredigering(const QString &forbindelse);

    // The fields the page shows and edits, with the recycle-bin marks.
    static Datasettbeskrivelse datasettbeskrivelse();

    Datasett &datasett() { return m_datasett; }
    const Datasett &datasett() const { return m_datasett; }

    // Shows the agreement (0 or a missing one: no row).
    bool hent(int avtaleId);
    int avtaleId() const;
    QVariant verdi(const QString &felt) const { return m_datasett.verdi(felt); }

    // Sets the field and saves. Moving or clearing a set date writes its own
    // history line; `historikk` is a line the caller worked out (a name
    // field, the department). False with feil() when refused or failed; the
    // row then keeps its old value.
    bool sett(const QString &felt, const QVariant &verdi, const AvtaleHistorikk::Kilde &kilde,
              const std::optional<QString> &historikk = std::nullopt);

    QString feil() const { return m_feil; }

private:
    QString m_forbindelse;
    Datasett m_datasett;
    QString m_feil;
};
