/*
 * Shows and edits the company's details on the company form's first tab. Most fields are bound to
 * a column of the company Datasett through the Feltbinding. The postal field is handled by hand:
 * vis fills it from PostNr through the postal register, and poststedSkrevet evaluates typed text
 * and writes the number back.
 */
#include "bedriftsinformasjonside.h"

#include "contacts/postnummerinntasting.h"

#include "shell/ui/feltbinding.h"

#include "foundation/datasett.h"
#include "foundation/postverdi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Bedriftsinformasjonside::Bedriftsinformasjonside(Datasett &bedrift, Feltbinding &binding, Postregisterkilde postregister,
                                                 QWidget *parent)
    : QWidget(parent), m_bedrift(bedrift), m_postregister(std::move(postregister))
{
    setObjectName(QStringLiteral("tabBedriftsinformasjon"));
    auto *venstre = new QFormLayout;
    auto *hoyre = new QFormLayout;
    // Creates a line edit, adds it to the given form column with its label, and binds it to the
    // named column.
    auto tekst = [this, &binding](QFormLayout *lag, const char *navn, const QString &etikett, const QString &kolonne) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(navn));
        lag->addRow(etikett, f);
        binding.bindTekst(f, kolonne);
        return f;
    };
    tekst(venstre, "dtxtNavn", QStringLiteral("Bedriftsnavn"), QStringLiteral("Navn"));
    auto *adresse = new QPlainTextEdit(this);
    adresse->setObjectName(QStringLiteral("dmemAdresse"));
    adresse->setMaximumHeight(70);
    venstre->addRow(QStringLiteral("Besøksadresse"), adresse);
    binding.bindMemo(adresse, QStringLiteral("Adresse"));
    tekst(venstre, "dtxtAdresse2", QStringLiteral("Fakturaadresse"), QStringLiteral("Adresse2"));
    // This field is not bound, because it shows the postal place while the column holds the postal
    // number.
    m_poststed = new QLineEdit(this);
    m_poststed->setObjectName(QStringLiteral("dtxtPoststed"));
    m_poststed->setToolTip(QStringLiteral("Postnummer eller poststed"));
    venstre->addRow(QStringLiteral("Poststed"), m_poststed);
    tekst(venstre, "dtxtOrgNr", QStringLiteral("Org.nummer"), QStringLiteral("OrgNr"));
    tekst(venstre, "dtxtBedriftNr", QStringLiteral("Bedriftnummer"), QStringLiteral("BedriftNr"));
    tekst(venstre, "dtxtBankKonto", QStringLiteral("Bankkontonr."), QStringLiteral("BankKonto"));
    auto *laere = new QCheckBox(QStringLiteral("Godkjent lærebedrift"), this);
    laere->setObjectName(QStringLiteral("dchkLerebedrift"));
    venstre->addRow(QString(), laere);
    binding.bindAvkryss(laere, QStringLiteral("Lerebedrift"));

    tekst(hoyre, "dtxtTelefon", QStringLiteral("Telefon, kontakt"), QStringLiteral("Telefon"));
    tekst(hoyre, "dtxtTelefonTek", QStringLiteral("Telefon, teknisk"), QStringLiteral("TelefonTek"));
    tekst(hoyre, "dtxtTelefonMobil", QStringLiteral("Mobil, vakt"), QStringLiteral("TelefonMobil"));
    tekst(hoyre, "dtxtEpost", QStringLiteral("E-post, kontakt"), QStringLiteral("EPost"));
    tekst(hoyre, "dtxtEpostTek", QStringLiteral("E-post, teknisk"), QStringLiteral("EPostTek"));
    tekst(hoyre, "dtxtTelefax", QStringLiteral("Telefaks"), QStringLiteral("Telefax"));
    tekst(hoyre, "dtxtInternett", QStringLiteral("Hjemmeside"), QStringLiteral("Internett"));

    auto *kolonner = new QHBoxLayout;
    kolonner->addLayout(venstre, 1);
    kolonner->addLayout(hoyre, 1);
    auto *lag = new QVBoxLayout(this);
    lag->addLayout(kolonner);
    lag->addStretch(1);

    // Typed postal text is evaluated only when editing finishes, not on each keystroke.
    connect(m_poststed, &QLineEdit::editingFinished, this, &Bedriftsinformasjonside::poststedSkrevet);
}

void Bedriftsinformasjonside::vis()
{
    // Clearing the modified flag after filling keeps a later editingFinished without typing from
    // evaluating the shown text.
    m_poststed->setText(VisPostnummer(m_postregister(), PostVerdi::tekst(m_bedrift.verdi(QStringLiteral("PostNr")))));
    m_poststed->setModified(false);
}

void Bedriftsinformasjonside::poststedSkrevet()
{
    // Nothing is done when the text was not typed, the field is read-only, or the company has no
    // row.
    if (!m_poststed->isModified() || m_poststed->isReadOnly() || !m_bedrift.harRad())
        return;
    m_poststed->setModified(false);
    // The evaluation gets the register, the typed text and the stored number. It decides whether
    // to save and what to show.
    const PostnummerUtfall u =
        VurderPostnummer(m_postregister(), m_poststed->text(), PostVerdi::tekst(m_bedrift.verdi(QStringLiteral("PostNr"))));
    if (u.lagre)
        m_bedrift.settVerdi(QStringLiteral("PostNr"), u.postNr.left(4));
    m_poststed->setText(u.visning);
}
