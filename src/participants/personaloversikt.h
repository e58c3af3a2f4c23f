#pragma once

#include "foundation/decimal4.h"
#include "foundation/sqlparametre.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// "Personaloversikt" of the participant screen: the agreement active today
// with its scheme, department, position, salary step and people, the counts
// of conversations, forms and self-certified absences, and the shift plan
// assigned today. Read-only; read in one statement.
//
// When several agreements are active today the one with the highest Id is
// taken (the one the agreement picker marks active); of several shift plans
// assigned today, the one with the lowest Id.
struct Personaloversikt
{
    bool harAvtale = false;
    QString ordningKode;
    QString ordningNavn;
    QDate datoFra;
    QDate datoTil;
    QString avdeling;
    QString stilling;
    QString lonnstrinn;
    // Staff members (d_Deltaker.Id), their persons and names.
    int ansvarligId = 0;
    int ansvarligPersonId = 0;
    QString ansvarlig;
    int arbeidslederId = 0;
    int arbeidslederPersonId = 0;
    QString arbeidsleder;
    // Contacts (d_Kontakt.Id) and their names.
    int navId = 0;
    QString nav;
    int saksbehandlerId = 0;
    QString saksbehandler;
    int fastlegeId = 0;
    QString fastlege;
    // Hours per week of the agreement's hour group.
    Decimal4 timegruppeTpu;
    int antallSamtaler = 0;
    int antallSkjema = 0;
    int egenmeldinger = 0;
    QString turnus;
    bool harTurnus = false;
    Decimal4 turnusTimerPrUke;

    // "Aktivt tiltak": code " - " name; empty without agreement or scheme.
    QString aktivtTiltak() const;
    // "Stillingsprosent": shift hours / the hour group's hours x 100 as
    // "##.## %" ("80 %", "37,5 %"); empty unless both are positive.
    QString stillingsprosent() const;

    static QString sql();
    static SqlParametre parametre(int deltakerId, const QDate &idag);
    // False with *feil on a database error (the overview is then empty).
    static bool les(const QSqlDatabase &db, int deltakerId, const QDate &idag, Personaloversikt *oversikt,
                    QString *feil = nullptr);
};
