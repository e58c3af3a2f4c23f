#pragma once

#include <QString>

class MeldingsTjeneste;
class Redigeringsokt;

// The one way the edit in progress is saved before something else is done
// with the records: a command, another screen, another page, the close.
// Nothing pending is nothing to do. A failure keeps the edit, is logged
// ("!FEIL! - Får ikke lagret endringene" + `anledning`) and shown as
// "Endringene kunne ikke lagres" + `folge` + the database's reason; false
// tells the caller to stop.
//
// Screens reach it through their context (SkjermKontekst::lagreVentende).
bool lagreVentende(Redigeringsokt &okt, MeldingsTjeneste &meldinger, const QString &anledning = {},
                   const QString &folge = {});
