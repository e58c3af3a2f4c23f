#pragma once

#include "shell/ui/tskjskjemabase.h"

class Evalueringsoppsett;
class QLabel;
class QPushButton;
class Rutenett;

// The setup of one evaluation ("SEV", "Oppsett av evalueringer"): its
// categories and questions, read-only. The buttons that would make and
// delete them are shown disabled with the reason.
class TskjEvalueringOppsett : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjEvalueringOppsett"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjEvalueringOppsett(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    Rutenett *rutenett() const { return m_rutenett; }
    const Evalueringsoppsett &oppsett() const { return *m_oppsett; }
    QList<QPushButton *> knapper() const { return m_knapper; }

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    Evalueringsoppsett *m_oppsett = nullptr;
    QLabel *m_navn = nullptr;
    Rutenett *m_rutenett = nullptr;
    QList<QPushButton *> m_knapper;
};
