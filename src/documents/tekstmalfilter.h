#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class SqlBetingelse;

// The queries and filters of the text-template list ("Tekstmaler"): own
// templates (d_MalInnhold, outside the recycle bin) and the system library
// (s_MalInnhold) by template set and scheme. Every value is bound.
namespace Tekstmalfilter {

inline constexpr int Alle = -2;
inline constexpr int Felles = -1;

struct Valg
{
    int id = 0;
    QString tekst;
};

// The own templates ("<hvor>" takes the condition), by scheme and name.
QString egneSql();
// The system templates, by scheme and name.
QString systemSql();

// Own templates: outside the recycle bin; only active ones when asked; a
// scheme above 0 or "<FELLES>" (-1) limits to it, "<ALLE>" (-2) does not.
void egne(SqlBetingelse &betingelse, bool bareAktive, int ordning);
// System templates: a set above 0 limits to it; a scheme above 0 or -1 too.
void system(SqlBetingelse &betingelse, int malsett, int ordning);

// The scheme choice: `forst` ("<ALLE>" -2 and "<FELLES>" -1 on the list,
// "Felles" -1 on the template), then every active scheme outside the
// recycle bin as "name (code)", both trimmed, sorted by that text.
QList<Valg> ordninger(const QSqlDatabase &db, const QList<Valg> &forst);
QList<Valg> listensOrdninger(const QSqlDatabase &db);
QList<Valg> malensOrdninger(const QSqlDatabase &db);
// The data sources (s_FletteData) a template's field list can follow, by Id.
QList<Valg> flettedata(const QSqlDatabase &db);
// The template sets (s_MalTema) by Id.
QList<Valg> malsett(const QSqlDatabase &db);
// The set chosen when the list opens: 4 when it exists, else the first; 0
// without sets.
int standardMalsett(const QList<Valg> &sett);

}
