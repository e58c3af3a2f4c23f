#pragma once

#include <QMenuBar>

#include <functional>

class Dokument;
class Dokumentredigering;
class QAction;
class QActionGroup;
class QTextCharFormat;
class QTextCursor;
struct Sideoppsett;

// The document editor's menus beyond the tool bar: "Rediger" ("Søk",
// "Erstatt"), "Format" (character
// attributes, colours, the paragraph, tab, list and font dialogs), "Sett inn"
// (picture, table, page break, link, text objects), "Tabell", "Bilde" (size and
// how the picture sits in the text) and "Side" (which part is edited: the
// document, its header or its footer; the header and footer manager; the
// page setup). Everything but the choice of part waits for a document; a
// protected or read-only text takes none of them.
class Dokumentmeny : public QMenuBar
{
    Q_OBJECT

public:
    enum class Del { Dokument, Topptekst, Bunntekst };

    explicit Dokumentmeny(Dokumentredigering &redigering, QWidget *parent = nullptr);

    // The document edited (nullptr: none). The editor goes back to its body.
    void settDokument(Dokument *dokument);
    Dokument *dokument() const { return m_dokument; }
    // Shows the body, the header or the footer in the editor.
    void velgDel(Del del);
    Del del() const { return m_del; }

    // The command with this caption in any menu, or nullptr.
    QAction *kommando(const QString &tekst) const;
    // Enables what the editor's state allows.
    void oppdater();

    // Commands a test can run without the dialogs.
    bool settInnBilde(const QString &fil);
    void settSideoppsett(const Sideoppsett &oppsett);

signals:
    // The part shown changed: the editor shows another document.
    void delValgt(Del del);
    // The page settings changed.
    void sideEndret();

private:
    QAction *lag(QMenu *meny, const QString &tekst, std::function<void()> handling, bool formaterer = true);
    void byggRediger();
    void byggFormat();
    void byggSettInn();
    void byggTabell();
    void byggBilde();
    void byggSide();
    void tegnformat(const std::function<void(QTextCharFormat &)> &endring);
    void velgFarge(bool utheving);
    void avsnitt();
    void tabulatorer();
    void punktliste();
    void skrift();
    void kanter();
    void settInnTabell();
    void bildestorrelse();
    void sideoppsett(int fane);
    void topptekstOppsett();
    void visMelding(const QString &tekst);
    // Runs a table command on the editor's cursor.
    void tabell(bool (*kommando)(QTextCursor &));

    Dokumentredigering &m_redigering;
    Dokument *m_dokument = nullptr;
    Del m_del = Del::Dokument;
    QList<QAction *> m_formaterer;
    QList<QAction *> m_tabell;
    QList<QAction *> m_bilde;
    QList<QAction *> m_side;
    QActionGroup *m_deler = nullptr;
};
