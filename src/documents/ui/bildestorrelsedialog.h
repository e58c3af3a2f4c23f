#pragma once

#include <QDialog>
#include <QSizeF>

class QCheckBox;
class QSpinBox;

// The size of a picture in the document, in pixels of the page (96 to the
// inch), its proportions kept unless the user lets them go.
class Bildestorrelsedialog : public QDialog
{
    Q_OBJECT

public:
    explicit Bildestorrelsedialog(const QSizeF &storrelse, QWidget *parent = nullptr);
    QSizeF storrelse() const;

private:
    QSizeF m_opprinnelig;
    QSpinBox *m_bredde = nullptr;
    QSpinBox *m_hoyde = nullptr;
    QCheckBox *m_proporsjoner = nullptr;
};
