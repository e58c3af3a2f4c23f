#pragma once

#include "shell/ui/tskjskjemabase.h"

#include <QHash>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class Registerrutenett;

// The scheme form ("SOT", "Tiltaksordning"): the page "Informasjon" with
// the scheme's fields, "Satser" (the subsidy rates) and "Tildelte plasser"
// (the places allotted per municipality). A system scheme keeps its code,
// name and description read-only whatever the right. Every save re-reads
// the shared scheme lists.
class TskjOppsettOrdning : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettOrdning"); }

    explicit TskjOppsettOrdning(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QWidget *felt(const QString &kolonne) const { return m_felter.value(kolonne); }
    QTabWidget *sider() const { return m_sider; }
    Registerrutenett *satser() const { return m_satser; }
    Registerrutenett *plasser() const { return m_plasser; }

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void beskyttSystemfelter();

    QHash<QString, QWidget *> m_felter;
    QTabWidget *m_sider = nullptr;
    Registerrutenett *m_satser = nullptr;
    Registerrutenett *m_plasser = nullptr;
};
