#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TdmData;

// The agreement picker ("Velg tiltaksordning"): a participant's agreements,
// the active one first and marked "*"; one button "Ok" and no way to close
// it without it. valgtAvtale() is the picked agreement, 0 when the
// participant has none. A list that cannot be read stays empty, without a
// message.
class TskjTiltakOppslag : public QDialog
{
    Q_OBJECT

public:
    TskjTiltakOppslag(TdmData &data, int deltakerId, QWidget *parent = nullptr);

    int valgtAvtale() const { return m_valgt; }
    QListWidget *liste() const { return m_liste; }
    QPushButton *okKnapp() const { return m_ok; }

public slots:
    void accept() override;
    // Esc does not close it: the caller waits for an agreement.
    void reject() override {}

private:
    QListWidget *m_liste = nullptr;
    QPushButton *m_ok = nullptr;
    int m_valgt = 0;
};
