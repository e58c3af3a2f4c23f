#pragma once

#include <QDialog>
#include <QTextOption>

class QLineEdit;

// "Oppsett tabulator": the paragraphs' tab stops as a list of positions in
// centimetres ("2,5; 8h": h right, s centre, else left).
class Tabulatordialog : public QDialog
{
    Q_OBJECT

public:
    explicit Tabulatordialog(const QList<QTextOption::Tab> &tabulatorer, QWidget *parent = nullptr);
    QList<QTextOption::Tab> tabulatorer() const { return m_tabulatorer; }

    void accept() override;

private:
    QLineEdit *m_tekst = nullptr;
    QList<QTextOption::Tab> m_tabulatorer;
};
