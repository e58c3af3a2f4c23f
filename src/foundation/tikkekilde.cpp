/*
 * Connects the one-second timer's timeout to tikk, so each expiry emits one tick.
 */
#include "tikkekilde.h"

SekundTikker::SekundTikker(QObject *parent)
    : Tikkekilde(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Tikkekilde::tikk);
}
