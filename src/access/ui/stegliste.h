#pragma once

#include "access/oppstartssteg.h"

#include <QWidget>

#include <array>

class QLabel;

// The six start-up steps of the login window, each with a mark: waiting,
// working, done or failed. Making a step current marks every step before it
// done.
class Stegliste : public QWidget
{
    Q_OBJECT

public:
    enum class Merke { Venter, Arbeider, Ferdig, Feilet };

    explicit Stegliste(QWidget *parent = nullptr);

    void settGjeldende(OppstartsSteg steg);
    // The step that was working stopped the start.
    void merkFeilet();
    Merke merke(OppstartsSteg steg) const { return m_merker[indeks(steg)]; }

private:
    static int indeks(OppstartsSteg steg) { return static_cast<int>(steg); }
    void vis(int indeks);

    std::array<Merke, AntallOppstartsSteg> m_merker {};
    std::array<QLabel *, AntallOppstartsSteg> m_bilder {};
    std::array<QLabel *, AntallOppstartsSteg> m_tekster {};
};
