#pragma once

#include "datasett.h"

#include <QObject>
#include <QPointer>

// Keeps the one dataset of the program that has a pending edit. When another
// dataset starts editing, the pending one is saved first; the main window's
// save and undo commands follow redigeringAktiv().
class RedigeringsSporer : public QObject
{
    Q_OBJECT

public:
    explicit RedigeringsSporer(QObject *parent = nullptr);

    // Reports every state change of the dataset to RedigeringEndret.
    void spor(Datasett *datasett);

    // The edit-state hook. False when the pending edit of another dataset
    // could not be saved: that dataset stays registered (its edit is kept)
    // and lagringFeilet is emitted with the database's message.
    bool RedigeringEndret(Datasett *datasett);

    Datasett *redigertDatasett() const { return m_redigert.data(); }
    // The save command: writes the pending edit with its change record.
    bool lagre();
    // The undo command.
    void angre();

signals:
    void redigeringAktiv(bool aktiv);
    void lagringFeilet(Datasett *datasett, const QString &melding);

private:
    void registrer(Datasett *datasett);

    QPointer<Datasett> m_redigert;
    bool m_lagrer = false;
    bool m_aktiv = false;
};
