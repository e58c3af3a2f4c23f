#pragma once

#include <QDialog>
#include <QTextListFormat>

class QComboBox;
class QLineEdit;
class QSpinBox;

// "Oppsett punktliste": the kind of bullet or numbering, the list's indent
// and the text before and after the number.
class Punktlistedialog : public QDialog
{
    Q_OBJECT

public:
    explicit Punktlistedialog(const QTextListFormat &format, QWidget *parent = nullptr);
    QTextListFormat format() const;

private:
    QTextListFormat m_format;
    QComboBox *m_stil = nullptr;
    QSpinBox *m_innrykk = nullptr;
    QLineEdit *m_for = nullptr;
    QLineEdit *m_etter = nullptr;
};
