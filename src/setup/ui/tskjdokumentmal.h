#pragma once

#include "shell/ui/tskjskjemabase.h"

class Malredigering;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The document-template form ("SDM", heading "Dokumentmal - " + name): the
// template's name, data source ("Flettedata") and "Aktiv" over the template
// editor. Leaving the name after a change saves it, so the list shows it at
// once; another data source gives the editor that source's fields.
class TskjDokumentmal : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjDokumentmal"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjDokumentmal(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QLineEdit *navnefelt() const { return m_navn; }
    QComboBox *flettedata() const { return m_flettedata; }
    QCheckBox *aktiv() const { return m_aktiv; }
    Malredigering *malredigering() const { return m_redigering; }

protected:
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void visFlettedata();

    QLineEdit *m_navn = nullptr;
    QComboBox *m_flettedata = nullptr;
    QCheckBox *m_aktiv = nullptr;
    Malredigering *m_redigering = nullptr;
    int m_vistId = -1;
};
