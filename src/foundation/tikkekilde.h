#pragma once

#include <QObject>
#include <QTimer>

// What drives a countdown: a one-second timer in the program, a hand-driven
// source in tests so no test waits.
class Tikkekilde : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stopp() = 0;

signals:
    void tikk();
};

// Ticks once a second.
class SekundTikker : public Tikkekilde
{
    Q_OBJECT

public:
    explicit SekundTikker(QObject *parent = nullptr);

    void start() override { m_timer.start(); }
    void stopp() override { m_timer.stop(); }

private:
    QTimer m_timer;
};
