#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Imports system templates (s_MalInnhold) as own templates (d_MalInnhold).
// A system template the list shows an own copy of (by SystemMalId) asks
// before it overwrites: the question names every own copy outside the
// recycle bin that will be overwritten, and "Alle" answers yes for the rest
// of the run. Yes gives those copies the system template's name, text, data
// source, scheme, lock level, date and version and makes them active;
// copies in the recycle bin stay as they are. Without a copy in the list a
// new own copy is added. Each template is written in a transaction of its
// own: a failure rolls back that template and ends the run, the templates
// before it stay imported.
class Tekstmalimport
{
public:
    enum class Svar { Ja, Nei, Alle };
    // The question "Overskrive eksisterende mal (<navn>, <navn>)?".
    using Sporsmal = std::function<Svar(const QString &tekst)>;

    // An own template as the list shows it.
    struct Egenmal
    {
        int id = 0;
        int systemMalId = 0;
    };

    struct Resultat
    {
        bool ok = true;
        int importert = 0;      // templates written (added or overwritten)
        int sisteSystemMalId = 0;
        QString feil;           // why the run ended, for the log
    };

    Tekstmalimport(const QSqlDatabase &db, Sporsmal sporsmal);

    // The system templates in the order given; `synlige` are the own rows
    // the list shows.
    Resultat importer(const QList<int> &systemMalIder, const QList<Egenmal> &synlige);

    static QString sporsmalstekst(const QStringList &navn);

private:
    enum class Utfall { Skrevet, Hoppet, Feil };
    Utfall importerEn(int systemMalId, bool finnesISynlige, bool &alle, QString *feil);

    QSqlDatabase m_db;
    Sporsmal m_sporsmal;
};
