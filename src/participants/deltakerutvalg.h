#pragma once

#include <QString>
#include <QStringList>

// What the participant list's search pages hold: the page shown and the
// value of every choice. Pages keep their values while another is shown.
struct Deltakerutvalg
{
    // The filter pages, by the names saved selections give in Utvalg.
    static inline const QString Navn = QStringLiteral("tabsNavn");
    static inline const QString Mine = QStringLiteral("tabsMine");
    static inline const QString PrSaksbeh = QStringLiteral("tabsPrSaksbeh");
    static inline const QString Ansvarlig = QStringLiteral("tabsAnsvarlig");
    static inline const QString Arbeidsleder = QStringLiteral("tabsArbeidsleder");
    static inline const QString Status = QStringLiteral("tabsStatus");
    static inline const QString Ordning = QStringLiteral("tabsOrdning");
    static inline const QString Avdeling = QStringLiteral("tabsAvdeling");
    static inline const QString Venteliste = QStringLiteral("tabsVenteliste");

    // The choices of the status page, in order.
    enum StatusValg { AlleStatuser = 0, Planlagt, IGang, Avsluttet, PaVenteliste };

    QString side = Navn;
    QString sokeTekst;      // the page's search text ("Søk blant alle", "Mine ansatte")
    int saksbehandler = 0;  // a contact id; 0 = "<Alle>"
    int ansvarlig = 0;      // a staff id; 0 = "<Alle>"
    int arbeidsleder = 0;   // a staff id; 0 = "<Alle>"
    int status = AlleStatuser;
    int ordning = 0;        // a scheme id; 0 = "<Ikke satt>" (agreements without a scheme)
    int avdeling = -1;      // a department id; -1 "Alle avdelinger", -2 "Egne avdelinger"
    int ventelisteOrdning = 0; // a scheme id; 0 = any
    bool kunAktive = true;  // "vis kun aktive"

    // Every page name, in the order the pages are shown.
    static QStringList sider();
    // The caption of a page ("Søk blant alle"); empty for an unknown name.
    static QString tekst(const QString &side);
};
