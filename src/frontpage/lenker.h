#pragma once

#include "panelmodell.h"

// "Lenker": the user's own links (web addresses, files, folders) with
// columns "Navn", "Lenke" and "Gå til". Name and address are edited in the
// grid and written at once; only the user's own links are read or changed.
class Lenker : public Panelmodell
{
    Q_OBJECT

public:
    enum Kolonne { Navn, Lenke, GaTil };
    static QString tomTekst() { return QStringLiteral("ingen lenker funnet"); }
    static QString nyttNavn() { return QStringLiteral("< ny lenke >"); }
    static QString sporsmalSlett() { return QStringLiteral("Er du sikker på at du vil slette valgt lenke?"); }
    static QString tittelSlett() { return QStringLiteral("Slette lenke"); }

    Lenker(const QString &forbindelse, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void oppdater(int brukerId);
    // Appends "< ny lenke >" for the user; the new link's row, -1 on failure.
    int ny();
    bool slett(int rad);
    // Stores a chosen folder (or any address) as the row's link.
    bool settLenke(int rad, const QString &verdi);
    QString lenke(int rad) const { return verdi(rad, Lenke).toString(); }

private:
    bool skriv(int rad, int kolonne, const QString &verdi);

    int m_brukerId = 0;
};
