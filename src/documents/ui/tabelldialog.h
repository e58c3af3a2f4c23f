#pragma once

#include <QDialog>

class QSpinBox;

// "Tabell": how many rows and columns the new table gets.
class Tabelldialog : public QDialog
{
    Q_OBJECT

public:
    explicit Tabelldialog(QWidget *parent = nullptr);
    int rader() const;
    int kolonner() const;

private:
    QSpinBox *m_rader = nullptr;
    QSpinBox *m_kolonner = nullptr;
};
