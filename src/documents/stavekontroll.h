#pragma once

#include "ordoppdeling.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTextBlock>

#include <optional>

class Ordkilde;
class QTextDocument;

// A misspelt word in a document: its place in the whole document.
struct Feilstaving
{
    int posisjon = 0;
    int lengde = 0;
    QString ord;
};

// The spelling check of one document. It keeps what it found with each
// paragraph (the paragraph's user data) and checks a paragraph again only
// when its text changed: a keystroke costs one paragraph, whatever the
// document's length. The editor's underlining asks feil() for each
// paragraph it paints; menus use feilVed(), forslag(), erstatt(),
// leggTilIOrdliste() and ignorerAlle().
//
// With autokorrigering on, a misspelt word the user ends with a space or a
// punctuation mark is replaced when the dictionary has exactly one
// suggestion for it ("Autokorriger feilstavede ord").
class Stavekontroll : public QObject
{
    Q_OBJECT

public:
    Stavekontroll(QTextDocument &dokument, Ordkilde &ordkilde, QObject *parent = nullptr);
    ~Stavekontroll() override;

    bool aktiv() const { return m_aktiv; }
    // "Automatisk stavekontroll": off, no word is marked.
    void settAktiv(bool aktiv);
    bool autokorrigering() const { return m_autokorrigering; }
    void settAutokorrigering(bool paa) { m_autokorrigering = paa; }

    // The misspelt words of the paragraph (checked now if its text changed).
    QList<Ordforekomst> feil(const QTextBlock &avsnitt);
    // Checks every paragraph anew; returns the number of misspelt words.
    int sjekkAlt();
    // The misspelt word at a document position, if any.
    std::optional<Feilstaving> feilVed(int posisjon);

    QStringList forslag(const QString &ord);
    // Replaces the word (a suggestion chosen) in the word's own format.
    void erstatt(const Feilstaving &feil, const QString &nyttOrd);
    // "Legg til i ordliste"; false with the reason in *feil.
    bool leggTilIOrdliste(const QString &ord, QString *feil);
    // "Ignorer alle".
    void ignorerAlle(const QString &ord);
    // Corrects the word ending at `posisjon` when it is misspelt and has
    // exactly one suggestion; true when it did.
    bool autokorriger(int posisjon);

signals:
    // What was found in these paragraphs changed without their text changing
    // (a word learned or ignored, checking turned on or off): paint them anew.
    void avsnittEndret(const QTextBlock &avsnitt);
    void altEndret();

private:
    void innholdEndret(int posisjon, int fjernet, int lagtTil);
    QList<Ordforekomst> sjekk(const QTextBlock &avsnitt);
    void sjekkIgjenMed(const QString &ord);

    QPointer<QTextDocument> m_dokument;
    Ordkilde &m_ordkilde;
    bool m_aktiv = true;
    bool m_autokorrigering = false;
};
