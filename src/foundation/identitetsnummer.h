#pragma once

#include <QDate>
#include <QString>

// An 11-digit Norwegian identity number read as the national register issues
// it: ddmmyy, the individual number (3 digits) and two check digits.
//
// The kind shows in the date: a D-number has 40 added to the day, an
// H-number 40 added to the month, and the synthetic numbers of the test
// registers 80 added to the month (their day may carry the D-number's 40).
//
// Two rules for the check digits are accepted side by side. Today's: the
// first ten digits weighted 3 7 6 1 8 9 4 5 2 1 leave no remainder by 11.
// From 1 January 2032 the register also issues numbers where that sum
// leaves 1, 2 or 3. The second check digit is the same under both: all
// eleven weighted 5 4 3 2 7 6 5 4 3 2 1 leave no remainder.
//
// The century follows from the individual number: 000-499 the 1900s,
// 500-749 with year 54-99 the 1800s, 500-999 with year 00-39 the 2000s,
// 900-999 with year 40-99 the 1900s. Numbers of the 2032 rule no longer
// promise that; one that fits no range is valid with its century unknown.
// Numbers under today's rule tell the gender by the ninth digit (odd: a man);
// those of the 2032 rule do not.
struct Identitetsnummer
{
    enum class Art { Ukjent, Fodselsnummer, DNummer, HNummer, Testnummer };
    enum class Regel { Ingen, Dagens, Fra2032 };

    Art art = Art::Ukjent;
    Regel regel = Regel::Ingen;
    // The birth date; invalid when the century cannot be told.
    QDate fodselsdato;
    // The birth date as the number writes it ("ddMMyy", without the kind's
    // additions); empty when the number is not valid.
    QString ddmmaa;
    // "M" or "K" under today's rule; empty where the number does not say.
    QString kjonn;

    bool gyldig() const { return regel != Regel::Ingen; }
    // The date is the one the number encodes: the same day and month, the
    // same two-digit year, and the same century where the number tells it.
    bool stemmerMed(const QDate &dato) const;

    // Exactly eleven ASCII digits, nothing around them; anything else is
    // not valid (Art::Ukjent, Regel::Ingen).
    static Identitetsnummer tolk(const QString &tekst);

    // The check digits alone, of the first eleven characters: which rule
    // they satisfy (today's before the 2032 rule), or none when they fail or
    // there are not eleven digits.
    static Regel kontrollregel(const QString &tekst);
};
