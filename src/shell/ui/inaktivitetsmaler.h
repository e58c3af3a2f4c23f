#pragma once

#include <QElapsedTimer>
#include <QObject>

// Time since the user last pressed a key or used the mouse anywhere in the
// program: an event filter on the application that restarts a clock on
// every input event. The heartbeat asks it for the idle time.
class Inaktivitetsmaler : public QObject
{
    Q_OBJECT

public:
    // Installs itself on the application for its lifetime.
    explicit Inaktivitetsmaler(QObject *parent = nullptr);
    ~Inaktivitetsmaler() override;

    qint64 inaktivSekunder() const { return m_sidenInndata.elapsed() / 1000; }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QElapsedTimer m_sidenInndata;
};
