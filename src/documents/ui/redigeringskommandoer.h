#pragma once

#include <QToolBar>

class Dokumentredigering;
class QAction;
class QComboBox;
class QFontComboBox;

// The editing commands of the document editors as a tool bar over one
// editor: "Fet", "Kursiv", "Understreket", "Venstrejustert", "Sentrert",
// "Høyrejustert", "Punktliste", "Nummerliste", "Minsk innrykk",
// "Øk innrykk", "Angre", "Gjenta", "Klipp ut", "Kopier", "Lim inn" and
// "Velg alt", with the font name and size lists ("6" and up, "10" when the
// text typed is no number). The lists and the character and paragraph
// buttons follow the caret. While
// the text is read-only or protected only what changes no format is offered.
class Redigeringskommandoer : public QToolBar
{
    Q_OBJECT

public:
    explicit Redigeringskommandoer(Dokumentredigering &redigering, QWidget *parent = nullptr);

    // The command with this caption, or nullptr.
    QAction *kommando(const QString &tekst) const;
    // Enables what the editor's state allows (after read-only or protection changed).
    void oppdater();

    QFontComboBox *skrifter() const { return m_skrift; }
    QComboBox *storrelser() const { return m_storrelse; }
    // The size the list's text gives: a number, else 10.
    static double storrelse(const QString &tekst);

private:
    QAction *lag(const QString &tekst, const QString &ikon, bool formaterer);
    void visFormat();
    void liste(int stil);
    void innrykk(int endring);
    void settStorrelse();

    Dokumentredigering &m_redigering;
    QList<QAction *> m_formaterer;
    QAction *m_fet = nullptr;
    QAction *m_kursiv = nullptr;
    QAction *m_understreket = nullptr;
    QAction *m_venstre = nullptr;
    QAction *m_sentrert = nullptr;
    QAction *m_hoyre = nullptr;
    QAction *m_angre = nullptr;
    QAction *m_gjenta = nullptr;
    QAction *m_klipp = nullptr;
    QAction *m_lim = nullptr;
    QFontComboBox *m_skrift = nullptr;
    QComboBox *m_storrelse = nullptr;
    bool m_folger = false;
};
