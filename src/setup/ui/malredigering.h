#pragma once

#include "documents/dokument.h"
#include "documents/malfelter.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Datasett;
class Dokumentredigering;
class QLabel;
class QStandardItemModel;
class QToolButton;
class Redigeringskommandoer;
class Rutenett;
class SkjermKontekst;

// The template editor of the document-template and text-template forms: the
// template's text on a page with the editing commands, the protection
// toggle ("Skrivebeskyttelse"), the word count, and the merge fields of the
// template's data source beside it; a double click on a field inserts it at
// the caret in the style "vtFlettefelt". The host binds it to the row it
// shows (columns Innhold and FletteDataId); the text goes into the row as the
// user edits it, and the host's save writes it; "Forhåndsvisning" saves it
// first and shows the stored template merged as the host prints it. Each refresh reads the row
// anew and protects the fields again: only their text can be edited until
// the user switches protection off. Fields are inserted only while
// protection is off. A template not in our format is shown read-only.
class Malredigering : public QWidget
{
    Q_OBJECT

public:
    // skjemaNavn is the host screen's name: "Forhåndsvisning" prints its row
    // as that screen's print does, without header.
    Malredigering(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent = nullptr);
    ~Malredigering() override;

    // The row the editor shows and writes; nullptr shows nothing.
    void bind(Datasett *datasett);
    // Shows the bound row's text, protected, and the fields of its data source.
    void Oppdater();
    // The data source changed: only the field list follows it.
    void fyllFletteFelt();
    // Without the write right the text and the fields are read-only.
    void settKanRedigere(bool kanRedigere);

    void settBeskyttet(bool beskyttet);
    bool beskyttet() const { return m_beskyttet; }
    // Inserts the field list's row at the caret; false when nothing was inserted.
    bool settInnFelt(int rad);

    Dokumentredigering *redigering() const { return m_redigering; }
    Rutenett *feltliste() const { return m_feltliste; }
    const QList<Malfelt> &felter() const { return m_felter; }
    QToolButton *beskyttelsesknapp() const { return m_beskyttelse; }
    QToolButton *forhandsvisningsknapp() const { return m_forhandsvisning; }
    QLabel *ordtelling() const { return m_ord; }
    Redigeringskommandoer *kommandoer() const { return m_kommandoer; }
    const Dokument &dokument() const { return m_dokument; }

private:
    void bygg();
    void visBeskyttelse();
    void tekstEndret();
    void visOrd();
    void oppdaterTilstand();
    bool skrivbar() const;

    void forhandsvis();

    SkjermKontekst &m_kontekst;
    const QString m_skjemaNavn;
    QPointer<Datasett> m_datasett;
    Dokument m_dokument;
    QList<Malfelt> m_felter;
    bool m_beskyttet = true;
    bool m_kanRedigere = true;
    bool m_laster = false;

    Dokumentredigering *m_redigering = nullptr;
    Redigeringskommandoer *m_kommandoer = nullptr;
    QToolButton *m_beskyttelse = nullptr;
    QToolButton *m_skrivUt = nullptr;
    QToolButton *m_forhandsvisning = nullptr;
    Rutenett *m_feltliste = nullptr;
    QStandardItemModel *m_feltmodell = nullptr;
    QLabel *m_ord = nullptr;
};
