#pragma once

#include <QColor>
#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QPushButton;

// "Kanter og skyggelegging" for the table cells selected: the line width of
// each side (0: no line) and the cells' shading.
class Kantdialog : public QDialog
{
    Q_OBJECT

public:
    // Widths in points in the order left, right, top, bottom.
    Kantdialog(const std::array<double, 4> &bredder, const QColor &skygge, QWidget *parent = nullptr);
    std::array<double, 4> bredder() const;
    QColor skygge() const { return m_skygge; }

private:
    void visSkygge();

    std::array<QDoubleSpinBox *, 4> m_bredder {};
    QColor m_skygge;
    QPushButton *m_skyggeknapp = nullptr;
};
