/*
 * Builds the company screen's miscellaneous page: style-set and font controls saved to the company
 * row on each choice, mail fields bound through the Feltbinding plus a password field handled by
 * hand, and automatic logout and recycle-bin controls. m_fyller is set while lesStilsett and vis
 * fill controls from data, so the change handlers ignore the signals those fills raise. Style and
 * font choices set the row, post it at once through lagre, then push the change into the logged-in
 * user's record or the loaded styles. lesStilsett must come before vis, since vis looks the stored
 * style set up among the combo's entries.
 */
#include "diverseside.h"

#include "setup/bedriftsoppsett.h"

#include "shell/skjermkontekst.h"
#include "shell/ui/feltbinding.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/laststilsett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/tprog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

Diverseside::Diverseside(SkjermKontekst &kontekst, Datasett &bedrift, Feltbinding &binding, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_bedrift(bedrift)
{
    setObjectName(QStringLiteral("tabDiverse"));

    auto *stil = new QGroupBox(QStringLiteral("Stil og skrift"), this);
    auto *stilLag = new QFormLayout(stil);
    m_stilsett = new QComboBox(stil);
    m_stilsett->setObjectName(QStringLiteral("dcboStilsett"));
    stilLag->addRow(QStringLiteral("Bedriftens stilsett"), m_stilsett);
    m_skrift = new QFontComboBox(stil);
    m_skrift->setObjectName(QStringLiteral("dcboSkrift"));
    m_storrelse = new QComboBox(stil);
    m_storrelse->setObjectName(QStringLiteral("dcboSkriftStorrelse"));
    m_storrelse->setEditable(true);
    // Preset sizes; the combo is editable, so other sizes can be typed and go through
    // velgStorrelse.
    for (const char *s : {"8", "9", "10", "10.5", "11", "12", "14", "16", "18", "20", "24"})
        m_storrelse->addItem(QString::fromLatin1(s));
    auto *skrift = new QHBoxLayout;
    skrift->addWidget(m_skrift, 1);
    skrift->addWidget(m_storrelse);
    stilLag->addRow(QStringLiteral("Std. skriftinnst.:"), skrift);

    auto *epost = new QGroupBox(QStringLiteral("E-post"), this);
    auto *epostLag = new QFormLayout(epost);
    // Creates a named line edit, adds it to the mail form with its label, binds it to the column
    // and returns it so its editingFinished can be wired below.
    auto tekst = [&binding, epost, epostLag](const char *navn, const QString &etikett, const QString &kolonne) {
        auto *f = new QLineEdit(epost);
        f->setObjectName(QString::fromLatin1(navn));
        epostLag->addRow(etikett, f);
        binding.bindTekst(f, kolonne);
        return f;
    };
    QLineEdit *server = tekst("dtxtEpostServer", QStringLiteral("E-post, server"), QStringLiteral("EpostServer"));
    QLineEdit *konto = tekst("dtxtEpostBruker", QStringLiteral("E-post, bruker"), QStringLiteral("EpostBruker"));
    // The password field is left out of the binding; its value goes through epostPassordSkrevet
    // only.
    m_epostPassord = new QLineEdit(epost);
    m_epostPassord->setObjectName(QStringLiteral("dtxtEpostPassord"));
    m_epostPassord->setEchoMode(QLineEdit::Password);
    m_epostPassord->setMaxLength(128);
    epostLag->addRow(QStringLiteral("E-post, passord"), m_epostPassord);
    QLineEdit *adresse = tekst("dtxtEpostAdresse", QStringLiteral("E-post, adresse"), QStringLiteral("EpostAdresse"));

    auto *auto_ = new QGroupBox(QStringLiteral("Automatikk"), this);
    auto *autoLag = new QFormLayout(auto_);
    m_inaktiv = new QCheckBox(QStringLiteral("Automatisk avlogging"), auto_);
    m_inaktiv->setObjectName(QStringLiteral("dchkInaktiv"));
    binding.bindAvkryss(m_inaktiv, QStringLiteral("Inaktiv"));
    m_minutt = new QSpinBox(auto_);
    m_minutt->setObjectName(QStringLiteral("dspnInaktivMinutt"));
    // Logout after 0 to 1440 minutes and bin emptying after 0 to 3650 days.
    m_minutt->setRange(0, 1440);
    m_soppel = new QCheckBox(QStringLiteral("Automatisk tøm søppel"), auto_);
    m_soppel->setObjectName(QStringLiteral("dchkSlettSoppel"));
    binding.bindAvkryss(m_soppel, QStringLiteral("SlettSoppel"));
    m_dager = new QSpinBox(auto_);
    m_dager->setObjectName(QStringLiteral("dspnSlettSoppelDager"));
    m_dager->setRange(0, 3650);
    autoLag->addRow(m_inaktiv);
    autoLag->addRow(QStringLiteral("Antall minutt"), m_minutt);
    autoLag->addRow(m_soppel);
    autoLag->addRow(QStringLiteral("Antall dager"), m_dager);

    auto *lag = new QVBoxLayout(this);
    lag->addWidget(stil);
    lag->addWidget(epost);
    lag->addWidget(auto_);
    lag->addStretch(1);

    // activated fires only on a user's choice, not when vis sets the index in code.
    connect(m_stilsett, &QComboBox::activated, this, &Diverseside::velgStilsett);
    connect(m_skrift, &QFontComboBox::activated, this, [this] { velgSkrift(); });
    connect(m_storrelse, &QComboBox::activated, this, [this] { velgStorrelse(); });
    // Leaving any of the three bound mail fields copies the mail settings into the user's record.
    for (QLineEdit *felt : {server, konto, adresse})
        connect(felt, &QLineEdit::editingFinished, this, &Diverseside::epostTilBruker);
    connect(m_epostPassord, &QLineEdit::editingFinished, this, &Diverseside::epostPassordSkrevet);
    // The binding stores the flag; this handler only passes the logout setting on to the running
    // program, and is skipped while filling.
    connect(m_inaktiv, &QCheckBox::toggled, this, [this] {
        if (!m_fyller)
            Bedriftsoppsett::inaktivTilProgram(m_bedrift, m_kontekst.prog());
    });
    // The minutes are stored first; if settVerdi refuses them the program is not updated.
    connect(m_minutt, &QSpinBox::valueChanged, this, [this](int minutt) {
        if (m_fyller || !m_bedrift.settVerdi(QStringLiteral("InaktivMinutt"), minutt))
            return;
        Bedriftsoppsett::inaktivTilProgram(m_bedrift, m_kontekst.prog());
    });
    // The days are only set on the row, with no immediate post.
    connect(m_dager, &QSpinBox::valueChanged, this, [this](int dager) {
        if (!m_fyller)
            m_bedrift.settVerdi(QStringLiteral("SlettSoppelDager"), dager);
    });
}

void Diverseside::lesStilsett()
{
    m_fyller = true;
    m_stilsett->clear();
    for (const auto &[id, navn] : Bedriftsoppsett::stilsett(m_kontekst.db()))
        m_stilsett->addItem(navn, id);
    m_fyller = false;
}

void Diverseside::vis()
{
    m_fyller = true;
    // The stored Id is looked up among the item data; an Id not offered falls back to the first
    // entry, or to -1 when the combo is empty.
    const int stilsett = m_stilsett->findData(PostVerdi::heltall(m_bedrift.verdi(QStringLiteral("AktivtStilsett"))));
    m_stilsett->setCurrentIndex(stilsett >= 0 ? stilsett : (m_stilsett->count() > 0 ? 0 : -1));
    const QString skrift = PostVerdi::tekst(m_bedrift.verdi(QStringLiteral("StdSkrift")));
    // An empty stored font name leaves the current font choice as it is.
    if (!skrift.isEmpty())
        m_skrift->setCurrentFont(QFont(skrift));
    const Decimal4 storrelse = Decimal4::fromVariant(m_bedrift.verdi(QStringLiteral("StdSkriftStorrelse")));
    // A zero size shows as empty text instead of "0".
    m_storrelse->setCurrentText(storrelse.isZero() ? QString() : storrelse.toString());
    m_minutt->setValue(PostVerdi::heltall(m_bedrift.verdi(QStringLiteral("InaktivMinutt"))));
    m_dager->setValue(PostVerdi::heltall(m_bedrift.verdi(QStringLiteral("SlettSoppelDager"))));
    // The stored password is never shown, not even as dots.
    m_epostPassord->clear();
    // The placeholder "(lagret)" appears only when a password is stored, and the field itself
    // stays empty.
    m_epostPassord->setPlaceholderText(
        PostVerdi::tekst(m_bedrift.verdi(QStringLiteral("EpostPassord"))).isEmpty() ? QString() : QStringLiteral("(lagret)"));
    m_fyller = false;
}

bool Diverseside::lagre()
{
    // Posts the row; on failure the Datasett's error is shown and false tells the caller to skip
    // applying the change.
    if (m_bedrift.post())
        return true;
    meldingstjeneste().visFeil(QStringLiteral("Endringene kunne ikke lagres.\n") + m_bedrift.feilmelding());
    return false;
}

void Diverseside::velgStilsett(int indeks)
{
    // Ignored while filling, with no company row, or for index -1.
    if (m_fyller || indeks < 0 || !m_bedrift.harRad())
        return;
    const int id = m_stilsett->itemData(indeks).toInt();
    // The row is set and saved before the user's record and the loaded styles change, so a failure
    // leaves the running program as it was.
    if (!m_bedrift.settVerdi(QStringLiteral("AktivtStilsett"), id) || !lagre())
        return;
    m_kontekst.bruker().AktivtStilsettId = id;
    // A non-empty message from loading is shown, but the choice stays saved.
    const Stilsettlasting lest = LastStilsett(m_kontekst.db(), id, m_kontekst.stiler());
    if (!lest.melding.isEmpty())
        meldingstjeneste().visFeil(lest.melding);
}

void Diverseside::velgSkrift()
{
    if (m_fyller || !m_bedrift.harRad())
        return;
    if (!m_bedrift.settVerdi(QStringLiteral("StdSkrift"), m_skrift->currentFont().family()) || !lagre())
        return;
    Bedriftsoppsett::skriftTilBruker(m_bedrift, m_kontekst.bruker());
}

void Diverseside::velgStorrelse()
{
    if (m_fyller || !m_bedrift.harRad())
        return;
    // The typed text is converted by skriftStorrelse, and after the save the combo shows the
    // converted value.
    const Decimal4 storrelse = Bedriftsoppsett::skriftStorrelse(m_storrelse->currentText());
    if (!m_bedrift.settVerdi(QStringLiteral("StdSkriftStorrelse"), QVariant::fromValue(storrelse)) || !lagre())
        return;
    m_storrelse->setCurrentText(storrelse.toString());
    Bedriftsoppsett::skriftTilBruker(m_bedrift, m_kontekst.bruker());
}

void Diverseside::epostTilBruker()
{
    Bedriftsoppsett::epostTilBruker(m_bedrift, Bedriftsoppsett::epostNokkel(m_kontekst.prog()), m_kontekst.bruker());
}

void Diverseside::epostPassordSkrevet()
{
    const QString klar = m_epostPassord->text();
    // An empty field keeps the stored password; a read-only field or a missing row is ignored too.
    if (klar.isEmpty() || m_epostPassord->isReadOnly() || !m_bedrift.harRad())
        return;
    // The field is cleared before sealing, so the typed text doesn't stay in the widget even when
    // sealing fails.
    m_epostPassord->clear();
    const QString feil = Bedriftsoppsett::settEpostpassord(m_bedrift, klar, Bedriftsoppsett::epostNokkel(m_kontekst.prog()));
    if (!feil.isEmpty()) {
        meldingstjeneste().visFeil(feil);
        return;
    }
    // "(endret)" marks the change, and the user's record gets the typed text.
    m_epostPassord->setPlaceholderText(QStringLiteral("(endret)"));
    m_kontekst.bruker().EpostPassord = klar;
}
