#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class Datasett;
class Datasettbeskrivelse;

// The document templates (d_MalDokument) and own text templates
// (d_MalInnhold) as their lists and the main window's new and delete
// commands need them. Deleting a template marks it as deleted (the recycle
// bin, FlyttTilSoppel), and the lists leave those rows out.
namespace Malregister {

inline const QString NyttNavn = QStringLiteral("<Ny>");
inline const QString Dokumentmaler = QStringLiteral("d_MalDokument");
inline const QString Tekstmaler = QStringLiteral("d_MalInnhold");

// The document-template list ("<hvor>" takes the condition), by name.
QString dokumentmalSql();
// The condition that keeps the recycle bin out of a list.
QString ikkeSlettet();

// A document template named "<Ny>", active, with no text. Its Id, or 0 with
// a Norwegian reason in *feil.
int nyDokumentmal(const QSqlDatabase &db, QString *feil);
// A text template named "<Ny>" on `ordning` (-1: common to all schemes),
// active, lock level 1, holding the empty page of a new text template and
// offering the fields of data source 1. Its Id, or 0 and *feil.
int nyTekstmal(const QSqlDatabase &db, int ordning, QString *feil);

// The name of the system template an own template was imported from; ""
// for none.
QString systemmalNavn(const QSqlDatabase &db, int systemMalId);

// The row the delete commands mark: its name and the recycle-bin columns.
Datasettbeskrivelse slettedatasett(const QString &tabell);

// Marks the template as deleted by `slettetAv` from the screen `sted`
// (table Dokumentmaler or Tekstmaler) once `bekreft` said yes to its name;
// `forbered` readies the row's save (the screens' save guard). False when
// it was not marked (a failure has been shown to the user).
struct Sletting
{
    QString forbindelse;
    QString tabell;
    QString slettetAv;
    QString sted;
    std::function<bool(const QString &navn)> bekreft;
    std::function<void(Datasett &)> forbered;
};
bool slett(const Sletting &sletting, int id);

}
