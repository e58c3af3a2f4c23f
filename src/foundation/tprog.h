#pragma once

#include "decimal4.h"

#include <QString>

// The program-wide settings record. Filled in three stages: fixed values at
// entry, folders and log settings from the settings file, company values at
// login. Paths use '/' and folders end with '/'.
struct TProg
{
    QString Tittel;
    QString Versjon;
    QString Datert;
    QString Mappe;
    QString ExeFil;
    QString Systemfil;
    QString DataMappe;
    QString DataDictionary;
    QString ServerType;
    QString Loggfil;
    int LoggNiva = -1;
    QString KreverDataVersjon;
    QString KreverSystemVersjon;
    QString StandardIniFil;
    QString VedleggsSti;
    Decimal4 StdTimer;
    QString Bildemappe;
    bool Inaktiv = false;
    int InaktivMinutt = 0;

    // Not a field of the record proper: the settings file that was read and
    // whether the crash handler stays on ([MadExcept] Deaktivert).
    QString Innstillingsfil;
    bool KrasjRapportAv = true;

    // The fixed values of a fresh start (title, version, required schema).
    static TProg medFasteVerdier();

    bool brukerServer() const { return ServerType == QLatin1String("REMOTE"); }
    QString databaseFil() const { return DataMappe + DataDictionary; }
};

// The one record of the running program.
TProg &prog();
