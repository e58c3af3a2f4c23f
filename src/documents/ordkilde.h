#pragma once

#include <QString>
#include <QStringList>

// Where the spelling check asks about words: the dictionary with the word
// lists, or a stand-in in tests.
class Ordkilde
{
public:
    virtual ~Ordkilde() = default;

    // Whether the word is spelt right (or was learned or ignored).
    virtual bool kjent(const QString &ord) = 0;
    // Right spellings close to the word, best first.
    virtual QStringList forslag(const QString &ord) = 0;
    // "Legg til i ordliste": the word is right from now on, also in later
    // sessions; false with a Norwegian reason in *feil when it cannot be kept.
    virtual bool leggTil(const QString &ord, QString *feil) = 0;
    // "Ignorer alle": the word is right for the rest of the session.
    virtual void ignorer(const QString &ord) = 0;
};
