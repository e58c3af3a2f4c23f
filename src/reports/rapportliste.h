#pragma once

#include "shell/trapportinfo.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class SkjemaRegister;

// The report list ("VRA"): the built-in reports of s_Rapport and the
// user-defined reports of d_Rapport the user may see, and the report info
// of the one chosen.
namespace Rapportliste {

struct Rad
{
    int id = 0;
    QString nr;
    QString tittel;
};

// Built-in reports with Synlig true or NULL, by Kode.
std::optional<QList<Rad>> system(const QSqlDatabase &db);
// User-defined reports "Synlig for alle" (3) and the user's own "Synlig kun
// for eier" (2).
std::optional<QList<Rad>> egne(const QSqlDatabase &db, int brukerId);

// A built-in report: RappId is the registry position (from 1) of its code.
std::optional<TRapportInfo> systemrapport(const QSqlDatabase &db, int id, const SkjemaRegister &skjemaRegister);
// The same by its registry code (s_Rapport.Navn).
std::optional<TRapportInfo> systemrapportKode(const QSqlDatabase &db, const QString &kode,
                                              const SkjemaRegister &skjemaRegister);
// A user-defined report; the sheet "tabsEksport" when none is named.
std::optional<TRapportInfo> egenRapport(const QSqlDatabase &db, int id);

// The parameter text that opens the report's selection sheet.
QString parametertekst(const TRapportInfo &info);
// The registry code of a built-in report's position; empty for none.
QString registerkode(const TRapportInfo &info, const SkjemaRegister &skjemaRegister);

}
