#pragma once

#include "bedriftsside.h"

class QComboBox;
class QPushButton;
class Registerrutenett;
class SkjermKontekst;

// The company screen's page "Felles fri- og helligdager": the common days
// off of the year chosen (2000 to five years ahead, opening on this year),
// and "Legg inn offentlige helligdager" for that year.
class FridagSide : public Bedriftsside
{
    Q_OBJECT

public:
    explicit FridagSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    Registerrutenett *fridager() const { return m_fridager; }
    QComboBox *arvalg() const { return m_ar; }
    QPushButton *helligdagKnapp() const { return m_helligdager; }

    void les() override;
    void settRettigheter(const Radrettigheter &rettigheter) override;
    void leggInnHelligdager();

private:
    int valgtAr() const;

    SkjermKontekst &m_kontekst;
    QComboBox *m_ar;
    QPushButton *m_helligdager;
    Registerrutenett *m_fridager;
};
