#pragma once

#include "participants/personaloversikt.h"

#include <QGroupBox>
#include <QHash>

class QLabel;

// "Personaloversikt": the read-only overview of the participant's active
// agreement, counts and shift plan. The names of the responsible staff and
// the contacts are links that ask for the contact's screen.
class Personaloversiktpanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit Personaloversiktpanel(QWidget *parent = nullptr);

    void vis(const Personaloversikt &oversikt);
    // The value shown beside a label ("Aktivt tiltak"), as plain text.
    QString verdi(const QString &etikett) const;
    const Personaloversikt &oversikt() const { return m_oversikt; }

signals:
    // A name was clicked: the person's contact (d_Kontakt.Id), above 0.
    void apneKontakt(int kontaktId);

private:
    void settTekst(const QString &etikett, const QString &tekst, int kontaktId = 0);

    QHash<QString, QLabel *> m_verdier;
    QHash<QString, QString> m_tekster;
    Personaloversikt m_oversikt;
};
