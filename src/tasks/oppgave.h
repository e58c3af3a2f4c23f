#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// One task as the task screen shows it: its own columns and the names of
// what it relates to (person, organisation, owner, sender).
struct Oppgave
{
    int id = 0;
    QString tittel;
    int brukerId = 0;
    int fraBrukerId = 0;
    int deltakerId = 0;
    int kontaktId = 0;
    int firmaId = 0;
    int retning = 0;
    int typeId = 0;
    bool lest = false;
    bool flagg = false;
    bool utfort = false;
    bool privat = false;
    QDate datoFrist;
    QDateTime datoReg;
    QDateTime datoEndret;
    QDateTime datoBehandles;
    QString historikk;

    // The related contact: "Etternavn, Fornavn" for a person, the name for an organisation.
    QString kontaktNavn;
    QString deltakerFornavn;
    QString deltakerEtternavn;
    QString firmaNavn;
    // The sender's full name (empty when unknown).
    QString fraNavn;
    QString tilBruker;

    // A private task of another owner: its text, attachments and history are not read.
    bool sperret = false;
};
