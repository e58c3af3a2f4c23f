#pragma once

#include <QTableView>

// The grid of the lists and forms: a table view that draws a fixed text
// ("ingen tilgangsgrupper funnet") over its empty area when the model has
// no rows, and leaves single-row selection, alternating colours, the
// stretching last column and the date texts (DatoDelegat) set up the same
// way everywhere.
class Rutenett : public QTableView
{
    Q_OBJECT

public:
    explicit Rutenett(QWidget *parent = nullptr);

    void settTomTekst(const QString &tekst);
    QString tomTekst() const { return m_tomTekst; }
    // The text is drawn now (the model has no rows).
    bool viserTomTekst() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tomTekst;
};
