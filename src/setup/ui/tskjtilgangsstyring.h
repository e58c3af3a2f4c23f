#pragma once

#include "shell/ui/tskjskjemabase.h"

class QLineEdit;
class QPushButton;
class Rutenett;
class RedigerbarModell;

// The access-group form ("STS"): the group's name and the grid of its rules
// (module, department, owner, the module rights and the staff module's
// detail rights), with "Ny tilgang" and "Slett tilgang".
class TskjTilgangsstyring : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjTilgangsstyring"); }
    // The group row the form edits.
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjTilgangsstyring(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    RedigerbarModell &regler() const { return *m_regler; }
    Rutenett *rutenett() const { return m_rutenett; }
    QLineEdit *navnefelt() const { return m_navn; }
    QPushButton *nyTilgangKnapp() const { return m_nyTilgang; }
    QPushButton *slettTilgangKnapp() const { return m_slettTilgang; }

    // "Ny tilgang" and "Slett tilgang".
    void nyTilgang();
    void slettTilgang();

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void lesValg();
    void oppdaterKnapper();

    RedigerbarModell *m_regler = nullptr;
    Rutenett *m_rutenett = nullptr;
    QLineEdit *m_navn = nullptr;
    QPushButton *m_nyTilgang = nullptr;
    QPushButton *m_slettTilgang = nullptr;
};
