#pragma once

#include "kommune.h"
#include "postregister.h"
#include "sporring.h"
#include "sqlparametre.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>

// The data module of a logged-in session: the connection (by name; opened by
// the caller), the shared lookup lists and the municipality table. One per
// process, handed to the screens; the routines of sqlrutiner.h do the work.
class TdmData : public QObject
{
    Q_OBJECT

public:
    explicit TdmData(const QString &forbindelse, QObject *parent = nullptr);

    QString forbindelse() const { return m_forbindelse; }
    QSqlDatabase db() const;

    // Opens the shared lookup lists in their order with their log lines; the
    // lists over the whole register are only prepared and filled by oppslag()
    // when first asked for. A list that fails stays empty and is logged;
    // false (and feilmelding()) only when one of the last three steps failed.
    bool InitSQL(const QDate &idag = QDate::currentDate());
    QString feilmelding() const { return m_feil; }

    // A shared lookup list by name ("sqlLkAvdeling"); nullptr for unknown
    // names. A list left for first use is filled here (logged as at login).
    Sporring *oppslag(const QString &navn) const;
    // Re-reads a shared list after its table changed; a list not yet filled
    // stays so, and is read with the change on first use.
    bool oppdaterOppslag(const QString &navn);
    // True while a list left for first use has not been asked for.
    bool venterPaForsteBruk(const QString &navn) const { return m_ventende.contains(navn); }
    const QList<Kommune> &kommuner() const { return m_kommuner; }
    // The postal register of sqlPostNrSted, held for FinnPoststed.
    const Postregister &postregister() const { return m_postregister; }

    bool KjorSql(const QString &sql, const SqlParametre &parametre = {}, QString *feil = nullptr) const;
    QString DLookup(const QString &uttrykk, const QString &domene, const QString &kriterium,
                    const SqlParametre &parametre = {}) const;

private:
    Sporring *lag(const QString &navn, const QString &sql);
    bool apneDirekte(Sporring &sporring);
    bool lesKommuner();
    void byggPostregister();

    QString m_forbindelse;
    QHash<QString, Sporring *> m_oppslag;
    // Lists prepared by InitSQL and not filled since.
    mutable QSet<QString> m_ventende;
    QList<Kommune> m_kommuner;
    Postregister m_postregister;
    QString m_feil;
};
