#pragma once

#include "shell/modulmeny.h"

#include <QWidget>

#include <functional>

class QPushButton;

// The module menu at the left of the main window: the three groups with
// their buttons, a button enabled when the user may see its module and the
// program has its screen. A module whose screen is not built yet says so in
// its hint; groups the user has nothing in are hidden.
class Modulpanel : public QWidget
{
    Q_OBJECT

public:
    static QString ikkeTilgjengeligTekst() { return QStringLiteral("Ikke tilgjengelig i denne versjonen ennå"); }

    // `bygget` tells whether the program has the screen of a code.
    Modulpanel(const Modulmeny &meny, const std::function<bool(const QString &kode)> &bygget,
               QWidget *parent = nullptr);

    // The buttons and groups follow the rights of `meny` (rules read again).
    void oppdater(const Modulmeny &meny);

    // The button with this caption, or nullptr.
    QPushButton *knapp(const QString &tekst) const;
    // The group box of a group ("System", "Oppsett", "Standard").
    QWidget *gruppe(const QString &navn) const;

signals:
    void apne(const QString &kode, const QString &fokus);

private:
    std::function<bool(const QString &kode)> m_bygget;
};
