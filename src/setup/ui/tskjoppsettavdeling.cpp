/*
 * Builds the department form over the department register's dataset. Text fields are made by one
 * helper and bound to their columns, and there is an address memo. The postal place field is not
 * bound; it is translated to and from the stored PostNr. When the dataset enters browse state the
 * shared department lookup is re-read. visData fills the heading and the place field from the row,
 * and poststedForlatt checks a changed place when the field is left and stores the code it
 * resolves to.
 */
#include "tskjoppsettavdeling.h"

#include "setup/avdelingsregister.h"

#include "shell/ui/feltbinding.h"

#include "contacts/postnummerinntasting.h"

#include "foundation/datasett.h"
#include "foundation/postverdi.h"
#include "foundation/tdmdata.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

TskjOppsettAvdeling::TskjOppsettAvdeling(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(Avdelingsregister::datasettbeskrivelse());
    // This runs on each change into Bla, whatever state the dataset came from.
    connect(sql(), &Datasett::tilstandEndret, this, [this](Datasett::Tilstand t) {
        if (t == Datasett::Tilstand::Bla)
            this->kontekst().data().oppdaterOppslag(Avdelingsregister::Oppslag);
    });

    auto *skjema = new QFormLayout;
    // The helper captures skjema by reference, so it is used only inside this constructor. Each
    // field is named "dtxt" plus its column, bound to that column and kept in m_felter for felt().
    auto tekstfelt = [&](const QString &kolonne, const QString &etikett) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("dtxt") + kolonne);
        skjema->addRow(etikett, f);
        binding().bindTekst(f, kolonne);
        m_felter.insert(kolonne, f);
    };
    tekstfelt(QStringLiteral("Navn"), QStringLiteral("Avdelingsnavn"));
    m_adresse = new QPlainTextEdit(this);
    m_adresse->setObjectName(QStringLiteral("dmemAdresse"));
    m_adresse->setMaximumHeight(70);
    skjema->addRow(QStringLiteral("Adresse"), m_adresse);
    binding().bindMemo(m_adresse, QStringLiteral("Adresse"));
    // The place field is not bound: it shows the place for PostNr, and poststedForlatt writes
    // PostNr back.
    m_poststed = new QLineEdit(this);
    m_poststed->setObjectName(QStringLiteral("txtPoststed"));
    skjema->addRow(QStringLiteral("Poststed"), m_poststed);
    tekstfelt(QStringLiteral("Epost"), QStringLiteral("E-post"));
    tekstfelt(QStringLiteral("Telefon"), QStringLiteral("Direktenummer"));
    tekstfelt(QStringLiteral("Telefax"), QStringLiteral("Telefaks"));
    tekstfelt(QStringLiteral("Internett"), QStringLiteral("Internett"));
    innhold()->addLayout(skjema);
    innhold()->addStretch(1);
    connect(m_poststed, &QLineEdit::editingFinished, this, &TskjOppsettAvdeling::poststedForlatt);
    // The Navn field is looked up in m_felter, so this must come after the helper has made it.
    connect(m_felter.value(QStringLiteral("Navn")), &QLineEdit::editingFinished, this, [this] {
        if (sql()->redigeres())
            visTilhorendeVelger();
    });
    settTittel(QStringLiteral("Avdelingsinformasjon"));
}

void TskjOppsettAvdeling::visData()
{
    const QString navn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed();
    // An id of 0 or below gives the plain heading. For example, id 3 named "Salg " gives
    // "Avdelingsinformasjon for Salg".
    settTittel(gjeldendeId() > 0 ? QStringLiteral("Avdelingsinformasjon for ") + navn
                                 : QStringLiteral("Avdelingsinformasjon"));
    m_poststed->setText(VisPostnummer(kontekst().data().postregister(), PostVerdi::tekst(sql()->verdi(QStringLiteral("PostNr")))));
    // The flag is cleared so that text set by code is not taken as a user change when the field is
    // left.
    m_poststed->setModified(false);
}

void TskjOppsettAvdeling::poststedForlatt()
{
    // Nothing happens when the form is read-only, when there is no row, or when the user has not
    // changed the text since it was last set.
    if (skrivebeskyttet() || !sql()->harRad() || !m_poststed->isModified())
        return;
    // The flag is cleared first, so a second editingFinished for the same text does not check it
    // again.
    m_poststed->setModified(false);
    const QString lagret = PostVerdi::tekst(sql()->verdi(QStringLiteral("PostNr")));
    const PostnummerUtfall u = VurderPostnummer(kontekst().data().postregister(), m_poststed->text(), lagret);
    // Several places match: the stored code stays and the field shows it.
    if (!u.kandidater.isEmpty()) {
        m_poststed->setText(VisPostnummer(kontekst().data().postregister(), lagret));
        return;
    }
    // An empty code is stored as null, not as an empty string. Nothing is stored unless the check
    // says to save.
    if (u.lagre)
        sql()->settVerdi(QStringLiteral("PostNr"), u.postNr.isEmpty() ? QVariant() : QVariant(u.postNr));
    m_poststed->setText(u.visning);
}
