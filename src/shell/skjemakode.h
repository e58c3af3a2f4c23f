#pragma once

#include <QString>

#include <optional>

// A form code as callers, bookmarks and the history write it: the code of a
// registry entry ("SDT", "R001"), optionally followed by ":" and a text, the
// record filter of a form ("SDT:Id=5") or the parameter list of a report
// ("R001:PersonalId=3,Vis=1"). Only the outer shape is checked here; what
// may follow the colon depends on the entry (Postfilter, rapportparametre).
class Skjemakode
{
public:
    // Nullopt with the reason in *feil when the code part is not 1 to 10
    // ASCII letters and digits.
    static std::optional<Skjemakode> tolk(const QString &tekst, QString *feil = nullptr);

    // A report's parameter list: "key=value" pairs separated by ",", each key
    // a name or a parameter number. Values are data and may hold any text
    // but ","; they are never part of a statement.
    static bool gyldigeRapportparametre(const QString &tekst, QString *feil = nullptr);

    QString kode() const { return m_kode; }
    QString etterKolon() const { return m_etterKolon; }
    bool harKolon() const { return m_harKolon; }

    // The module the access rules name: the code's last two characters ("DT").
    QString modul() const { return m_kode.right(2).toUpper(); }

private:
    QString m_kode;
    QString m_etterKolon;
    bool m_harKolon = false;
};
