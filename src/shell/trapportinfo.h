#pragma once

#include <QString>

// The report open in the report window: a built-in report of s_Rapport or
// a user-defined one of d_Rapport.
struct TRapportInfo
{
    // Built-in: the report's position in the form registry (from 1);
    // user-defined: the d_Rapport Id.
    int RappId = 0;
    QString RappNavn;
    bool Egendefinert = false;
    // 0 for a built-in report; 1 "Stående", 2 "Liggende" for a user-defined one.
    int RappRetning = 0;
    bool RappUtskrift = false;
    bool RappRegneark = false;
    bool RappPDF = false;
    bool RappXML = false;
    bool RappForhandsvis = false;
    QString RappSQLText;
    QString RappSQLUtvalg;
    QString RappUtvalg;
};
