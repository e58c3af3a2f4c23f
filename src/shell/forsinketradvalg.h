#pragma once

#include <QtGlobal>

#include <optional>

// A list opens the record under the cursor in its form. Arrow keys held down
// move the cursor many rows a second; opening each would read every record
// on the way. The record is opened once the cursor has rested on it for a
// moment, and not again while it stays there. Times are milliseconds from
// any fixed start (the caller's clock), so tests need no waiting.
class ForsinketRadvalg
{
public:
    static constexpr int StandardVentetidMs = 250;

    explicit ForsinketRadvalg(int ventetidMs = StandardVentetidMs) : m_ventetid(ventetidMs) {}

    int ventetidMs() const { return m_ventetid; }

    // The cursor reached a row by the keyboard; the caller (re)starts a
    // one-shot timer of ventetidMs() and calls klar when it fires.
    void flyttet(int id, qint64 naaMs);
    // The row to open now: the cursor has rested for the wait on a row other
    // than the one opened last.
    std::optional<int> klar(qint64 naaMs);
    // A row was opened at once (a click): no pending move is opened after it.
    void apnet(int id);

    bool venter() const { return m_venter.has_value(); }

private:
    int m_ventetid;
    std::optional<int> m_venter;
    qint64 m_frist = 0;
    std::optional<int> m_sistApnet;
};
