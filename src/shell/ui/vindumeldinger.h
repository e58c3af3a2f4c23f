#pragma once

#include "foundation/meldingstjeneste.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Tikkekilde;

// The message service of the desktop program: questions in the program's
// own message window, error notices in a plain message box. A question
// asked while another window is open is shown on top of it; the open one
// keeps its answer.
class VinduMeldinger : public MeldingsTjeneste
{
public:
    // Makes the tick source of each window; empty for a one-second timer.
    using Tikkefabrikk = std::function<Tikkekilde *()>;

    explicit VinduMeldinger(QWidget *hovedvindu = nullptr, Tikkefabrikk tikkefabrikk = {});

    // The window the message windows are centred over when no other modal
    // window is open.
    void settHovedvindu(QWidget *hovedvindu) { m_hovedvindu = hovedvindu; }

    int visMelding(const Melding &melding) override;
    void visFeil(const QString &tekst) override;

private:
    QWidget *eier() const;

    QPointer<QWidget> m_hovedvindu;
    Tikkefabrikk m_tikkefabrikk;
};
