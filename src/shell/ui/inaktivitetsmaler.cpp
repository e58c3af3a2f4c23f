/*
 * Measures idle time with a QElapsedTimer that an application-wide event filter restarts on each
 * key, mouse, wheel, touch-begin or tablet-press event; the constructor starts the clock, so idle
 * time counts from creation until the first input.
 */
#include "inaktivitetsmaler.h"

#include <QCoreApplication>
#include <QEvent>

Inaktivitetsmaler::Inaktivitetsmaler(QObject *parent) : QObject(parent)
{
    m_sidenInndata.start();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

Inaktivitetsmaler::~Inaktivitetsmaler()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool Inaktivitetsmaler::eventFilter(QObject *objekt, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        m_sidenInndata.restart();
        break;
    default:
        break;
    }
    // The filter never swallows input: every event still goes on to its target.
    return QObject::eventFilter(objekt, event);
}
