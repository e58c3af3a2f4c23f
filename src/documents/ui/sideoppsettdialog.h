#pragma once

#include "documents/sideoppsett.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QTabWidget;

// The page setup: "Størrelse" (paper), "Retning" (upright or landscape)
// and "Marger" (in millimetres), each on its own tab.
class Sideoppsettdialog : public QDialog
{
    Q_OBJECT

public:
    enum class Fane { Storrelse, Retning, Marger };

    Sideoppsettdialog(const Sideoppsett &oppsett, Fane fane, QWidget *parent = nullptr);
    Sideoppsett oppsett() const;

private:
    Sideoppsett m_oppsett;
    QComboBox *m_papir = nullptr;
    QRadioButton *m_staende = nullptr;
    QRadioButton *m_liggende = nullptr;
    QDoubleSpinBox *m_venstre = nullptr;
    QDoubleSpinBox *m_hoyre = nullptr;
    QDoubleSpinBox *m_topp = nullptr;
    QDoubleSpinBox *m_bunn = nullptr;
};
