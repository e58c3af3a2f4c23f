#pragma once

#include "shell/ui/tskjskjemabase.h"

#include <QHash>

class QLineEdit;
class QPlainTextEdit;

// The department form ("SAD", "Avdeling"): name, address, postal place
// (typed as a code or a place name, stored as the code), e-mail, phone,
// fax and web page. Every save re-reads the shared department list.
class TskjOppsettAvdeling : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettAvdeling"); }

    explicit TskjOppsettAvdeling(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QLineEdit *felt(const QString &kolonne) const { return m_felter.value(kolonne); }
    QLineEdit *poststed() const { return m_poststed; }

protected:
    void visData() override;

private:
    void poststedForlatt();

    QHash<QString, QLineEdit *> m_felter;
    QPlainTextEdit *m_adresse = nullptr;
    QLineEdit *m_poststed = nullptr;
};
