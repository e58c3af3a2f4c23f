#pragma once

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;

// "Oppsett skrift": font, size, the character attributes and the text
// colour of the selection at once.
class Skriftdialog : public QDialog
{
    Q_OBJECT

public:
    explicit Skriftdialog(const QTextCharFormat &format, QWidget *parent = nullptr);
    // The format to merge into the selection.
    QTextCharFormat format() const;

private:
    QFontComboBox *m_skrift = nullptr;
    QDoubleSpinBox *m_storrelse = nullptr;
    QCheckBox *m_fet = nullptr;
    QCheckBox *m_kursiv = nullptr;
    QCheckBox *m_understreket = nullptr;
    QCheckBox *m_overstreket = nullptr;
    QPushButton *m_fargeknapp = nullptr;
    QColor m_farge;
};
