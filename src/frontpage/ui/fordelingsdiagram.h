#pragma once

#include <QChartView>

class QAbstractItemModel;
class QBarSet;
class QHorizontalStackedBarSeries;

// The per-scheme or per-department counts as horizontal stacked bars, one
// bar per row of the grid's model: "Antall besatt" and "På venteliste".
// The chart follows the model; a click on a bar names the model's row.
class Fordelingsdiagram : public QChartView
{
    Q_OBJECT

public:
    // The model's columns: the row text and the two counts.
    Fordelingsdiagram(QAbstractItemModel *modell, int tekstKolonne, int besattKolonne, int venterKolonne,
                      QWidget *parent = nullptr);

    QBarSet *besatt() const { return m_besatt; }
    QBarSet *venter() const { return m_venter; }
    QStringList kategorier() const;

signals:
    void radValgt(int rad);

private:
    void lesModell();

    QAbstractItemModel *m_modell;
    int m_tekstKolonne;
    int m_besattKolonne;
    int m_venterKolonne;
    QHorizontalStackedBarSeries *m_serie = nullptr;
    QBarSet *m_besatt = nullptr;
    QBarSet *m_venter = nullptr;
};
