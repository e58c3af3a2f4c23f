#pragma once

#include "tasks/oppgavemottakere.h"

#include <QDialog>
#include <QList>

#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Kopier oppgave": the user list with "<Alle>" first, several lines
// chosen at once; "Kopier til" and "Avbryt". A click on "<Alle>" gives
// every user line the state "<Alle>" got and "<Alle>" the opposite; a user
// line left out clears "<Alle>".
class Oppgavekopidialog : public QDialog
{
    Q_OBJECT

public:
    Oppgavekopidialog(const QList<Oppgavemottakere::Mottaker> &brukere, QWidget *parent = nullptr);

    // The users chosen, or nullopt when cancelled.
    static std::optional<QList<Oppgavemottakere::Mottaker>> velg(const QList<Oppgavemottakere::Mottaker> &brukere,
                                                                 QWidget *parent);

    QListWidget *liste() const { return m_liste; }
    // The user lines chosen now ("<Alle>" carries none).
    QList<Oppgavemottakere::Mottaker> valgte() const;
    // A click on line `rad` (0: "<Alle>"), as the mouse gives it.
    void klikk(int rad);

private:
    void klikket(QListWidgetItem *linje);

    QList<Oppgavemottakere::Mottaker> m_brukere;
    QListWidget *m_liste = nullptr;
    bool m_fyller = false;
};
