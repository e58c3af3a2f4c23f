#pragma once

#include "shell/ui/tskjskjemabase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RedigerbarModell;
class Rutenett;

// The contact-group form ("SKG"): the group's name and description and its
// members (who are not in the recycle bin), with "Nytt gruppemedlem"
// (picked in the person lookup) and "Slett gruppemedlem".
class TskjKontaktGruppe : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjKontaktGruppe"); }
    // The group row the form edits.
    static Datasettbeskrivelse datasettbeskrivelse();
    // The membership rows the members grid edits.
    static Datasettbeskrivelse medlemsdatasett();

    explicit TskjKontaktGruppe(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    RedigerbarModell &medlemmer() const { return *m_medlemmer; }
    Rutenett *rutenett() const { return m_rutenett; }
    QLineEdit *navnefelt() const { return m_navn; }
    QPlainTextEdit *beskrivelsesfelt() const { return m_beskrivelse; }
    QPushButton *nyttMedlemKnapp() const { return m_nyttMedlem; }
    QPushButton *slettMedlemKnapp() const { return m_slettMedlem; }
    QLabel *antallEtikett() const { return m_antall; }

    // "Nytt gruppemedlem" and "Slett gruppemedlem".
    void nyttMedlem();
    void slettMedlem();

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void lesMedlemmer();
    void oppdaterKnapper();
    void apneKontakt(const QModelIndex &indeks);

    RedigerbarModell *m_medlemmer = nullptr;
    Rutenett *m_rutenett = nullptr;
    QLineEdit *m_navn = nullptr;
    QPlainTextEdit *m_beskrivelse = nullptr;
    QPushButton *m_nyttMedlem = nullptr;
    QPushButton *m_slettMedlem = nullptr;
    QLabel *m_antall = nullptr;
};
