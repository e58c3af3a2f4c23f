#pragma once

#include <QString>

// The outcome of storing a picture: the file name in the picture folder, or
// why nothing was stored.
struct LagretBilde
{
    QString filnavn; // name inside the picture folder; empty when nothing was stored
    QString feil;    // Norwegian message; empty on success

    bool ok() const { return feil.isEmpty(); }
};

// Copies a picture into the picture folder (created when missing) and
// returns the name it was stored under. A different picture that already
// has the name keeps it: the copy gets a new name ("navn (2).jpg"), so one
// person is never shown another person's picture. The same picture chosen
// again, or a file already in the folder, is not copied twice. An empty
// path stores nothing and is no error.
LagretBilde KopierBilde(const QString &kilde, const QString &bildemappe);

// The same into the program's picture folder (Bilder in the data folder).
LagretBilde KopierBilde(const QString &kilde);
