#pragma once

#include "documents/avsnittsformat.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

// "Avsnitt": indents, spacing before and after, and line height of the
// paragraphs selected.
class Avsnittdialog : public QDialog
{
    Q_OBJECT

public:
    explicit Avsnittdialog(const Avsnittsformat &format, QWidget *parent = nullptr);
    Avsnittsformat format() const;

private:
    QDoubleSpinBox *m_venstre = nullptr;
    QDoubleSpinBox *m_hoyre = nullptr;
    QDoubleSpinBox *m_forste = nullptr;
    QDoubleSpinBox *m_for = nullptr;
    QDoubleSpinBox *m_etter = nullptr;
    QSpinBox *m_linje = nullptr;
};
