#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The save of an assignment or notice and the marking of the stored hours it
// decided (Timerstatus) as one transaction: the marking sees the saved row,
// and a marking that fails undoes the save, so no change is ever stored with
// its hours left unmarked. Inside a transaction the caller holds, both join
// it and the caller decides.
class LagringMedMerking
{
public:
    enum class Utfall {
        Lagret,        // both written
        IkkeLagret,    // the save failed (or no transaction could begin: *feil); nothing is stored
        IkkeMerket,    // the marking failed (*feil); the save is undone
        IkkeFullfort,  // both ran but the commit failed (*feil); nothing is stored
    };

    static Utfall kjor(const QSqlDatabase &db, const std::function<bool()> &lagre,
                       const std::function<bool(QString *feil)> &merk, QString *feil);
};
