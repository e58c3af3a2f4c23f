#pragma once

#include "documents/sideoppsett.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;

// "Oppsett topp- og bunntekst": how far the header and the footer stand
// from the sheet's edge, and whether to empty either of them.
class Topptekstdialog : public QDialog
{
    Q_OBJECT

public:
    Topptekstdialog(const Sideoppsett &oppsett, bool harTopptekst, bool harBunntekst, QWidget *parent = nullptr);

    int topptekstAvstand() const;
    int bunntekstAvstand() const;
    bool fjernTopptekst() const;
    bool fjernBunntekst() const;

private:
    QDoubleSpinBox *m_topp = nullptr;
    QDoubleSpinBox *m_bunn = nullptr;
    QCheckBox *m_fjernTopp = nullptr;
    QCheckBox *m_fjernBunn = nullptr;
};
