#pragma once

#include "documents/lenke.h"

#include <QDialog>

class QLineEdit;

// "Rediger lenke": the text shown and the address it opens. An empty
// address makes the text plain again.
class Lenkedialog : public QDialog
{
    Q_OBJECT

public:
    explicit Lenkedialog(const Lenke::Innhold &lenke, QWidget *parent = nullptr);
    Lenke::Innhold lenke() const;

private:
    QLineEdit *m_tekst = nullptr;
    QLineEdit *m_adresse = nullptr;
};
