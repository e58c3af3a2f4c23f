#pragma once

#include <QWidget>

class QPushButton;
class RedigerbarModell;
class Rutenett;

// A page of the participant screen with one grid edited in place and its
// add and delete buttons ("Ny bakgrunn/utdannelse", "Slett ...").
class Radside : public QWidget
{
    Q_OBJECT

public:
    Radside(RedigerbarModell *modell, const QString &nyTekst, const QString &slettTekst, const QString &tomTekst,
            const QString &navnestamme, QWidget *parent = nullptr);

    RedigerbarModell *modell() const { return m_modell; }
    Rutenett *rutenett() const { return m_rutenett; }
    QPushButton *nyKnapp() const { return m_ny; }
    QPushButton *slettKnapp() const { return m_slett; }
    // The row focused in the grid, -1 when none.
    int valgtRad() const;
    void velgRad(int rad);

signals:
    void nyKlikket();
    void slettKlikket();

private:
    RedigerbarModell *m_modell;
    Rutenett *m_rutenett;
    QPushButton *m_ny;
    QPushButton *m_slett;
};
