#pragma once

#include <QDialog>

class Dokument;
class MeldingsTjeneste;
class QPushButton;
class Sidevisning;

// The print preview ("Forhåndsvisning"): the merged page shown as it prints,
// with "  Skriv ut" (the print dialog), "  Lukk forhåndsvisning" and "Lagre
// til pdf". Made for one showing.
class TfrmPreview : public QDialog
{
    Q_OBJECT

public:
    TfrmPreview(const Dokument &side, const QString &tittel, MeldingsTjeneste &meldinger,
                QWidget *parent = nullptr);

    const Sidevisning &sidevisning() const { return *m_visning; }
    QPushButton *skrivUtKnapp() const { return m_skrivUt; }
    QPushButton *lukkKnapp() const { return m_lukk; }
    QPushButton *pdfKnapp() const { return m_pdf; }

    // Placed over the main window's client area, 5 right of and 25 below its
    // top-left corner, when there is one.
    void plasserOver(QWidget *hovedvindu);

    void skrivUt();
    void lagrePdf();

private:
    Sidevisning *m_visning = nullptr;
    QPushButton *m_skrivUt = nullptr;
    QPushButton *m_lukk = nullptr;
    QPushButton *m_pdf = nullptr;
    QString m_tittel;
    MeldingsTjeneste &m_meldinger;
};
