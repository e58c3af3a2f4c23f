#pragma once

#include "shell/ui/tskjskjemabase.h"

class Malredigering;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// An own text template ("STM", heading "Egen tekstmal - " + name): name,
// scheme ("Tiltak"), data source ("Flettedata"), "Aktiv tekstmal", the
// system template it was imported from, and the template editor. Without
// the write right every field and the text are read-only.
class TskjTekstmal : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjTekstmal"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjTekstmal(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QLineEdit *navnefelt() const { return m_navn; }
    QComboBox *ordning() const { return m_ordning; }
    QComboBox *flettedata() const { return m_flettedata; }
    QCheckBox *aktiv() const { return m_aktiv; }
    QLabel *systemmal() const { return m_systemmal; }
    Malredigering *malredigering() const { return m_redigering; }

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    QLineEdit *m_navn = nullptr;
    QComboBox *m_ordning = nullptr;
    QComboBox *m_flettedata = nullptr;
    QCheckBox *m_aktiv = nullptr;
    QLabel *m_systemmal = nullptr;
    Malredigering *m_redigering = nullptr;
    bool m_valgFylt = false;
    int m_vistId = -1;
};
