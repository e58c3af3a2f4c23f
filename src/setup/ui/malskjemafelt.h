#pragma once

#include "documents/tekstmalfilter.h"

#include <QSqlDatabase>

#include <functional>

class Datasett;
class Malredigering;
class QComboBox;
class QLineEdit;
class QWidget;

// The fields the template forms share: the name, saved when left after a
// change, and choice boxes bound to an Id column of the form's row (the
// data source, which the template editor's field list follows, and the
// scheme).
namespace Malskjemafelt {

// Leaving the name after a change runs `lagre` (save, and show the list).
void bindNavn(QWidget &skjema, QLineEdit &navn, const std::function<void()> &lagre);

// Fills the box with `valg` and writes the chosen Id into `kolonne`;
// `endret` runs after a choice.
void bindValg(QComboBox &boks, const QList<Tekstmalfilter::Valg> &valg, Datasett &datasett, const QString &kolonne,
              const std::function<void()> &endret = {});
// Shows the row's Id in the box (none when the box does not offer it).
void visValg(QComboBox &boks, const Datasett &datasett, const QString &kolonne);

void bindFlettedata(QComboBox &boks, Datasett &datasett, const QSqlDatabase &db, Malredigering &redigering);
void visFlettedata(QComboBox &boks, const Datasett &datasett);

}
