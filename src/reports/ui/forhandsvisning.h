#pragma once

#include "documents/dokument.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;

// The report viewer: the report's pages as the printer gets them, with
// "Første side", "Forrige side", "Neste side", "Siste side", a page field
// (Enter goes there and shows the page reached), "Hele siden",
// "Sidebredde", "100 %" and a percent field (Enter sets the zoom and shows
// the zoom in effect).
class Forhandsvisning : public QWidget
{
    Q_OBJECT

public:
    explicit Forhandsvisning(QWidget *parent = nullptr);
    ~Forhandsvisning() override;

    void visRapport(Dokument rapport);
    void tom();
    const std::optional<Dokument> &rapport() const { return m_rapport; }

    int sideantall() const;
    int side() const;
    void gaTilSide(int side);
    void settZoom(int prosent);
    QPrintPreviewWidget *visning() const { return m_visning; }

private:
    void tegn(QPrinter *skriver);
    void oppdaterFelt();

    std::unique_ptr<QPrinter> m_skriver;
    QPrintPreviewWidget *m_visning = nullptr;
    QLineEdit *m_side = nullptr;
    QLineEdit *m_zoom = nullptr;
    std::optional<Dokument> m_rapport;
};
