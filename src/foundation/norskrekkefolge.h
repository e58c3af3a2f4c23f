#pragma once

#include <QString>

struct UCollator;

// Norwegian alphabetical order (… X, Y, Z, Æ, Ø, Å) by ICU's Bokmål rules:
// letter case and accents count only between otherwise equal texts, and
// "aa" sorts as "å", as in Norwegian name registers ("Aas" beside "Ås").
// The same rules as PostgreSQL's ICU collation "nb-NO-x-icu" on the same ICU
// release. One instance per thread: ICU's collator is not shared.
class NorskRekkefolge
{
public:
    NorskRekkefolge();
    ~NorskRekkefolge();
    NorskRekkefolge(const NorskRekkefolge &) = delete;
    NorskRekkefolge &operator=(const NorskRekkefolge &) = delete;

    bool gyldig() const { return m_collator != nullptr; }
    // Why the rules could not be loaded; empty when gyldig().
    QString feil() const { return m_feil; }

    // <0, 0 or >0 as a sorts before, with or after b; texts in UTF-8.
    int sammenlign(const char *a, int lengdeA, const char *b, int lengdeB) const;
    int sammenlign(const QString &a, const QString &b) const;

private:
    UCollator *m_collator = nullptr;
    QString m_feil;
};
