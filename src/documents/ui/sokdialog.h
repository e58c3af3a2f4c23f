#pragma once

#include <QDialog>

class Dokumentredigering;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Søk" and "Erstatt": finds the text in the editor from the caret on, and
// (when replacing) puts the new text in place of the hit or of every hit.
class Sokdialog : public QDialog
{
    Q_OBJECT

public:
    Sokdialog(Dokumentredigering &redigering, bool erstatt, QWidget *parent = nullptr);

    bool finnNeste();
    bool erstattTreff();
    int erstattAlle();

private:
    Dokumentredigering &m_redigering;
    QLineEdit *m_sok = nullptr;
    QLineEdit *m_med = nullptr;
    QCheckBox *m_skillStore = nullptr;
    QLabel *m_status = nullptr;
};
