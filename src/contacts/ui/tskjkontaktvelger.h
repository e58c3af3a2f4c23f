#pragma once

#include "contacts/kontaktvelgerfilter.h"

#include "shell/ui/tskjvelgerbase.h"

class QCheckBox;
class QComboBox;
class QStackedWidget;

// The contact list ("VKO", title "Kontakter"): the persons and organisations
// the user may see, never deleted ones, narrowed by the saved selection
// (s_Utvalg "KontaktVelger"), and on the page "Søk på navn" by a name search,
// the kind choice and "vis kun aktive". A row opens "SKO:Id=" with the
// contact's owner for the access check.
class TskjKontaktVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjKontaktVelger"); }

    explicit TskjKontaktVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QStackedWidget *sider() const { return m_sider; }
    QComboBox *typeValg() const { return m_type; }
    QCheckBox *kunAktive() const { return m_aktive; }
    // What the list is narrowed by now.
    KontaktvelgerFilter filter() const;

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    VisValg valgForRad(int rad) const override;

private:
    void tilpassSidehoyde();
    void settTypekolonne();

    QStackedWidget *m_sider = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_aktive = nullptr;
};
