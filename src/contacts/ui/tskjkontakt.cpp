/*
 * The contact form: one row, described by Kontaktregister::datasettbeskrivelse(), with editors
 * bound to its columns on the information page. Next to that page are two grids, relations and
 * groups, each backed by its own RedigerbarModell. Labels, enabled fields and displayed values
 * follow the contact's kind and are redrawn by visKontaktsort() whenever the dataset shows a row,
 * changes state or changes a field that affects them. The base calls lesData() to load related
 * facts, visData() to redraw, and lastSide() when a page is shown, so the two grids are only read
 * when their page opens. Pages added from outside through leggTilSide() are shown only for saved
 * contacts that are not participants. Several commands (status, kind, picture, post number, staff)
 * save at once through lagreNaa().
 */
#include "tskjkontakt.h"

#include "contacts/gruppemedlemskap.h"
#include "contacts/kontaktbilde.h"
#include "contacts/kontaktnavn.h"
#include "contacts/kontaktoppslag.h"
#include "contacts/kontaktregister.h"
#include "contacts/kontaktrelasjoner.h"
#include "contacts/kontaktvalg.h"
#include "contacts/personnrkontroll.h"
#include "contacts/postnummerinntasting.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/ui/feltbinding.h"
#include "shell/ui/rutenett.h"

#include "foundation/postverdi.h"
#include "access/tbrukerinfo.h"
#include "access/tilgangdeltakere.h"
#include "foundation/datasett.h"
#include "foundation/filapner.h"
#include "foundation/knappesett.h"
#include "foundation/kopierbilde.h"
#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/tdmdata.h"
#include "foundation/tprog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int JaNei = 4;
// The format birth dates are shown in. lesDato() accepts more formats when reading.
const QString Dato = QStringLiteral("dd.MM.yyyy");

// Labels of the columns that carry a person's and an organisation's data.
struct Etiketter
{
    // Column name. It is also the key of the label in m_etiketter.
    const char *kolonne;
    const char *person;
    const char *firma;
};

// visKontaktsort() sets each listed column's label to the person or the organisation text. Columns
// not listed, such as Fri1, keep the label byggInformasjon() gives them.
const Etiketter etiketter[] = {
    {"Fornavn", "Fornavn", "Fornavn"},
    {"Etternavn", "Etternavn", "Firmanavn"},
    {"Fodselsdato", "Født", "Opprettet"},
    {"PersonNr", "Personnr.", "Org.nummer"},
    {"Kjonn", "Kjønn", "Kjønn"},
    {"Land", "Nasjonalitet", "Land"},
    {"Tlfpriv", "Tlf, privat", "Tlf, kontakt"},
    {"Tlfarb", "Tlf, arbeid", "Tlf, teknisk"},
    {"Telefax", "Faks, privat", "Faks, kontakt"},
    {"Faks2", "Faks, arbeid", "Faks, teknisk"},
    {"Mobil", "Mobil, privat", "Mobil, kontakt"},
    {"Mobil2", "Mobil, arbeid", "Mobil, vakt"},
    {"Adresse", "Adresse 1", "Postadresse"},
    {"Adresse2", "Adresse 2", "Besøksadresse"},
    {"PostNr", "Postnummer", "Postnummer"},
    {"Epost", "E-post, privat", "E-post, kontakt"},
    {"Epost2", "E-post, arbeid", "E-post, teknisk"},
    {"Web", "Hjemmeside", "Internettside"},
};

// The formats are tried in order and the first valid date wins. Example: "1.2.2024" fails
// "dd.MM.yyyy", then "d.M.yyyy" reads 1 February 2024. "01022024" is read by "ddMMyyyy". Text no
// format accepts gives an invalid date.
QDate lesDato(const QString &tekst)
{
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(tekst, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

}

namespace {

// The relations grid and the groups grid: the fields each writes besides
// its editable columns.
const QString Relasjonstabell = QStringLiteral("d_KontaktRelasjon");
const QString Gruppetabell = QStringLiteral("d_KontaktGruppe");

QList<Datasettkolonne> relasjonsfelter()
{
    return {QStringLiteral("KontaktTilId")};
}

QList<RedigerbarKolonne> relasjonskolonner()
{
    return {{QStringLiteral("Navn"), QStringLiteral("Navn"), true},
            {QStringLiteral("Rolle"), QStringLiteral("Rolle"), true},
            {QStringLiteral("TlfPriv"), QStringLiteral("Tlf priv."), true},
            {QStringLiteral("TlfArb"), QStringLiteral("Tlf arb."), true},
            {QStringLiteral("Mobil"), QStringLiteral("Mobil"), true},
            {QStringLiteral("Epost"), QStringLiteral("E-post"), true}};
}

QList<Datasettkolonne> gruppefelter()
{
    return {QStringLiteral("KontaktId"), QStringLiteral("GruppeId")};
}

QList<RedigerbarKolonne> gruppekolonner()
{
    return {{QStringLiteral("Gruppe"), QStringLiteral("Gruppe"), false},
            {QStringLiteral("Merknad"), QStringLiteral("Merknad"), true}};
}

}

// Built from the same table, fields, columns and deletion mode that byggRelasjoner() hands to its
// model, so the two stay in step.
Datasettbeskrivelse TskjKontakt::relasjonsdatasett()
{
    return RedigerbarModell::datasettbeskrivelse(Relasjonstabell, relasjonsfelter(), relasjonskolonner(),
                                                 RedigerbarModell::Sletting::TilSoppel);
}

// Built from the same inputs as the groups grid's model in byggGrupper().
Datasettbeskrivelse TskjKontakt::gruppedatasett()
{
    return RedigerbarModell::datasettbeskrivelse(Gruppetabell, gruppefelter(), gruppekolonner(),
                                                 RedigerbarModell::Sletting::TilSoppel);
}

TskjKontakt::TskjKontakt(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    // The dataset is made before the pages are built, because their editors bind to its columns
    // through binding().
    lagDatasett(Kontaktregister::datasettbeskrivelse());

    auto *topp = new QHBoxLayout;
    m_kontakttype = new QToolButton(this);
    m_kontakttype->setObjectName(QStringLiteral("btnKontakttype"));
    m_kontakttype->setPopupMode(QToolButton::InstantPopup);
    auto *typemeny = new QMenu(m_kontakttype);
    typemeny->setObjectName(QStringLiteral("popKontakttype"));
    QAction *somPerson = typemeny->addAction(QStringLiteral("Person"));
    somPerson->setObjectName(QStringLiteral("popPerson"));
    QAction *somFirma = typemeny->addAction(QStringLiteral("Firma"));
    somFirma->setObjectName(QStringLiteral("popFirma"));
    // Each choice goes through endreKontakttype(), which asks before it changes and saves the
    // kind.
    connect(somPerson, &QAction::triggered, this, [this] { endreKontakttype(true); });
    connect(somFirma, &QAction::triggered, this, [this] { endreKontakttype(false); });
    m_kontakttype->setMenu(typemeny);
    m_personal = new QCheckBox(QStringLiteral("Registrert som personal"), this);
    m_personal->setObjectName(QStringLiteral("chkPersonal"));
    // Only ticking does anything. The box cannot be unticked into a change, and oppdaterKnapper()
    // resets it from m_deltakerId.
    connect(m_personal, &QCheckBox::clicked, this, [this](bool krysset) {
        if (krysset)
            registrerSomPersonal();
    });
    m_visPersonal = new QPushButton(QStringLiteral("Vis personal"), this);
    m_visPersonal->setObjectName(QStringLiteral("btnVisPersonal"));
    m_visPersonal->setProperty("alltidAktiv", true);
    connect(m_visPersonal, &QPushButton::clicked, this, &TskjKontakt::visPersonal);
    m_aktiv = new QCheckBox(QStringLiteral("Aktiv kontakt"), this);
    m_aktiv->setObjectName(QStringLiteral("chkAktiv"));
    // Each click flips Status between "Passiv" and "Aktiv" and saves at once.
    connect(m_aktiv, &QCheckBox::clicked, this, &TskjKontakt::byttAktiv);
    topp->addWidget(m_kontakttype);
    topp->addWidget(m_personal);
    topp->addWidget(m_visPersonal);
    topp->addStretch(1);
    topp->addWidget(m_aktiv);
    innhold()->addLayout(topp);

    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgKontakt"));
    m_sider->addTab(byggInformasjon(), QStringLiteral("Kontaktinformasjon"));
    m_sider->addTab(byggRelasjoner(), QStringLiteral("Relasjoner"));
    m_sider->addTab(byggGrupper(), QStringLiteral("Grupper"));
    innhold()->addWidget(m_sider, 1);
    registrerSider(m_sider);

    // After the binding has filled and enabled the editors, the kind decides
    // the labels, the disabled fields and the colour.
    connect(sql(), &Datasett::radVist, this, &TskjKontakt::visKontaktsort);
    connect(sql(), &Datasett::tilstandEndret, this, &TskjKontakt::visKontaktsort);
    // Only these fields change labels, enabled states or the editors that are not bound. Edits to
    // other fields do not redraw.
    connect(sql(), &Datasett::verdiEndret, this, [this](const QString &felt) {
        if (felt == QLatin1String("Person") || felt == QLatin1String("PersonNr") || felt == QLatin1String("Fodselsdato")
            || felt == QLatin1String("Kjonn") || felt == QLatin1String("Land") || felt == QLatin1String("PostNr"))
            visKontaktsort();
    });
    settTittel(QStringLiteral("Kontaktinformasjon"));
    visBokmerkeknapp();
}

// Keeps each line edit by column name, so later code (kind, person number colour, web
// double-click) can find it.
QLineEdit *TskjKontakt::leggTilFelt(const QString &kolonne, const QString &objektnavn)
{
    auto *felt = new QLineEdit(this);
    felt->setObjectName(objektnavn);
    m_felter.insert(kolonne, felt);
    return felt;
}

QWidget *TskjKontakt::byggInformasjon()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("tabInformasjon"));
    auto *rad = new QHBoxLayout(side);
    auto *nett = new QGridLayout;
    rad->addLayout(nett, 1);

    int linje = 0;
    const auto plasser = [&](const QString &kolonne, QWidget *w, int kolonnePar = 0) {
        auto *e = new QLabel(side);
        e->setBuddy(w);
        m_etiketter.insert(kolonne, e);
        nett->addWidget(e, linje, kolonnePar * 2);
        nett->addWidget(w, linje, kolonnePar * 2 + 1);
        if (kolonnePar == 1)
            ++linje;
    };
    // A bound line edit that is kept in m_felter and placed with a label whose text is set later.
    const auto tekst = [&](const char *kolonne, const char *objekt, int par) {
        QLineEdit *f = leggTilFelt(QString::fromLatin1(kolonne), QString::fromLatin1(objekt));
        binding().bindTekst(f, QString::fromLatin1(kolonne));
        plasser(QString::fromLatin1(kolonne), f, par);
        return f;
    };

    QLineEdit *fornavn = tekst("Fornavn", "dtxtFornavn", 0);
    QLineEdit *etternavn = tekst("Etternavn", "dtxtEtternavn", 1);
    for (QLineEdit *navn : {fornavn, etternavn}) {
        // The title follows the names as they are typed, but only while the row is being edited.
        connect(navn, &QLineEdit::editingFinished, this, [this] {
            if (sql()->redigeres())
                visTittel();
        });
    }

    // The birth date is not bound. fodtEndret() reads it in several formats and visFodt() writes
    // it back as "dd.MM.yyyy".
    m_fodt = new QLineEdit(side);
    m_fodt->setObjectName(QStringLiteral("dtxtFodt"));
    m_fodt->setPlaceholderText(QStringLiteral("dd.mm.åååå"));
    connect(m_fodt, &QLineEdit::editingFinished, this, &TskjKontakt::fodtEndret);
    plasser(QStringLiteral("Fodselsdato"), m_fodt, 0);
    QLineEdit *personNr = tekst("PersonNr", "dtxtPersonNr", 1);
    // Only digits, dots and commas can be typed, and an empty field is allowed.
    personNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), personNr));
    connect(personNr, &QLineEdit::editingFinished, this, &TskjKontakt::personNrForlatt);

    m_kjonn = new QComboBox(side);
    m_kjonn->setObjectName(QStringLiteral("dcboKjonn"));
    m_kjonn->addItem(QStringLiteral("Mann"), QStringLiteral("M"));
    m_kjonn->addItem(QStringLiteral("Kvinne"), QStringLiteral("K"));
    m_kjonn->addItem(QStringLiteral("-"), QStringLiteral("-"));
    // The combo writes the item's data ("M", "K" or "-"), not its text.
    connect(m_kjonn, &QComboBox::activated, this, [this](int i) { sql()->settVerdi(QStringLiteral("Kjonn"), m_kjonn->itemData(i)); });
    plasser(QStringLiteral("Kjonn"), m_kjonn, 0);
    m_land = new QComboBox(side);
    m_land->setObjectName(QStringLiteral("dcboLand"));
    // The combo writes the country's id, which lesLand() stores as the item data.
    connect(m_land, &QComboBox::activated, this, [this](int i) { sql()->settVerdi(QStringLiteral("Land"), m_land->itemData(i)); });
    plasser(QStringLiteral("Land"), m_land, 1);

    tekst("Tlfpriv", "dtxtTlfPriv", 0);
    tekst("Tlfarb", "dtxtTlfArb", 1);
    tekst("Telefax", "dtxtFaks", 0);
    tekst("Faks2", "dtxtFaks2", 1);
    tekst("Mobil", "dtxtMobil", 0);
    tekst("Mobil2", "dtxtMobil2", 1);
    tekst("Epost", "dtxtEpost", 0);
    tekst("Epost2", "dtxtEpost2", 1);
    QLineEdit *web = tekst("Web", "dtxtWeb", 0);
    // The event filter opens the address on a double-click.
    web->installEventFilter(this);
    web->setToolTip(QStringLiteral("Dobbeltklikk for å åpne adressen"));

    // The post number is not bound. postNrForlatt() checks it against the post register and
    // visPostNr() shows the stored value.
    m_postNr = new QLineEdit(side);
    m_postNr->setObjectName(QStringLiteral("dtxtPostNr"));
    connect(m_postNr, &QLineEdit::editingFinished, this, &TskjKontakt::postNrForlatt);
    plasser(QStringLiteral("PostNr"), m_postNr, 1);
    m_poststeder = new QComboBox(side);
    m_poststeder->setObjectName(QStringLiteral("dcboPoststed"));
    m_poststeder->setPlaceholderText(QStringLiteral("Velg poststed"));
    m_poststeder->hide();
    connect(m_poststeder, &QComboBox::activated, this, &TskjKontakt::velgPoststed);
    // PostNr is pair 1, so linje has already moved on. The place combo takes column 3 of its own
    // line, under the number, and the next field starts a line below it.
    nett->addWidget(m_poststeder, linje++, 3);

    for (const char *kolonne : {"Adresse", "Adresse2"}) {
        auto *memo = new QPlainTextEdit(side);
        memo->setObjectName(QStringLiteral("dmem") + QString::fromLatin1(kolonne));
        memo->setMaximumHeight(60);
        binding().bindMemo(memo, QString::fromLatin1(kolonne));
        // Adresse takes the left pair and Adresse2 the right one on the same line.
        plasser(QString::fromLatin1(kolonne), memo, QByteArray(kolonne) == "Adresse" ? 0 : 1);
    }
    // These labels are set once here. They are not in the etiketter table, so they stay the same
    // for persons and organisations.
    const auto fast = [&](const char *kolonne, const char *objekt, const char *tittel, int par) {
        QLineEdit *f = tekst(kolonne, objekt, par);
        m_etiketter.value(QString::fromLatin1(kolonne))->setText(QString::fromUtf8(tittel));
        return f;
    };
    fast("Fri1", "dtxtFri1", "Fritekst #1", 0);
    fast("Fri2", "dtxtFri2", "Fritekst #2", 1);
    fast("Fri3", "dtxtFri3", "Fritekst #3", 0);
    fast("Kallenavn", "dtxtKallenavn", "Kallenavn", 1);
    fast("GiroNr", "dtxtGiroNr", "Gironummer", 0);
    fast("KundeNr", "dtxtKundeNr", "Kundenummer", 1);

    m_tilknyttet = new QPushButton(side);
    m_tilknyttet->setObjectName(QStringLiteral("btnTilknyttet"));
    m_tilknyttet->setFlat(true);
    m_tilknyttet->setProperty("alltidAktiv", true);
    // Only a linked organisation (id above 0) opens. The jump goes to that contact's own form.
    connect(m_tilknyttet, &QPushButton::clicked, this, [this] {
        if (m_tilknyttetId > 0)
            kontekst().navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(m_tilknyttetId), VisValg::hopp());
    });
    auto *tilknyttetEtikett = new QLabel(QStringLiteral("Tilknyttet"), side);
    nett->addWidget(tilknyttetEtikett, linje, 0);
    nett->addWidget(m_tilknyttet, linje++, 1, 1, 3, Qt::AlignLeft);

    auto *merknad = new QPlainTextEdit(side);
    merknad->setObjectName(QStringLiteral("dmemMerknad"));
    binding().bindMemo(merknad, QStringLiteral("Merknad"));
    auto *merknadEtikett = new QLabel(QStringLiteral("Merknad"), side);
    merknadEtikett->setBuddy(merknad);
    nett->addWidget(merknadEtikett, linje, 0, Qt::AlignTop);
    nett->addWidget(merknad, linje++, 1, 1, 3);
    // The stretch below the note keeps all rows packed at the top of the page.
    nett->setRowStretch(linje, 1);

    auto *bildekolonne = new QVBoxLayout;
    m_bilde = new QLabel(side);
    m_bilde->setObjectName(QStringLiteral("imgKontaktBilde"));
    // The picture area has a fixed size, and visBilde() scales each picture to fit inside it.
    m_bilde->setFixedSize(160, 200);
    m_bilde->setAlignment(Qt::AlignCenter);
    m_bilde->setFrameShape(QFrame::StyledPanel);
    m_bilde->installEventFilter(this);
    bildekolonne->addWidget(m_bilde);
    m_bildeKnapp = new QToolButton(side);
    m_bildeKnapp->setObjectName(QStringLiteral("btnBilde"));
    m_bildeKnapp->setText(QStringLiteral("Bilde"));
    m_bildeKnapp->setPopupMode(QToolButton::InstantPopup);
    auto *bildemeny = new QMenu(m_bildeKnapp);
    m_leggTilBilde = bildemeny->addAction(QStringLiteral("Legg til bilde"));
    m_leggTilBilde->setObjectName(QStringLiteral("popLeggTilBilde"));
    m_fjernBilde = bildemeny->addAction(QStringLiteral("Fjern bilde"));
    m_fjernBilde->setObjectName(QStringLiteral("popFjernBilde"));
    connect(m_leggTilBilde, &QAction::triggered, this, &TskjKontakt::leggTilBilde);
    connect(m_fjernBilde, &QAction::triggered, this, &TskjKontakt::fjernBilde);
    m_bildeKnapp->setMenu(bildemeny);
    bildekolonne->addWidget(m_bildeKnapp, 0, Qt::AlignHCenter);
    bildekolonne->addStretch(1);
    rad->addLayout(bildekolonne);
    return side;
}

QWidget *TskjKontakt::byggRelasjoner()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("tabRelasjoner"));
    auto *lay = new QVBoxLayout(side);
    auto *knapper = new QHBoxLayout;
    m_leggTilPerson = new QPushButton(QStringLiteral("Legg til person"), side);
    m_leggTilPerson->setObjectName(QStringLiteral("btnLeggTilPerson"));
    m_fjernPerson = new QPushButton(QStringLiteral("Fjern person"), side);
    m_fjernPerson->setObjectName(QStringLiteral("btnFjernPerson"));
    knapper->addWidget(m_leggTilPerson);
    knapper->addWidget(m_fjernPerson);
    knapper->addStretch(1);
    lay->addLayout(knapper);
    leggTilEndringsknapp(m_leggTilPerson, Knapperett::LeggTil);
    leggTilEndringsknapp(m_fjernPerson, Knapperett::Slette);
    connect(m_leggTilPerson, &QPushButton::clicked, this, &TskjKontakt::leggTilPerson);
    connect(m_fjernPerson, &QPushButton::clicked, this, &TskjKontakt::fjernPerson);

    m_relasjoner = new RedigerbarModell(kontekst().forbindelse(), Relasjonstabell, relasjonsfelter(),
                                        relasjonskolonner(), RedigerbarModell::Sletting::TilSoppel, this);
    sporDatasett(&m_relasjoner->datasett());
    m_relasjonsnett = new Rutenett(side);
    m_relasjonsnett->setObjectName(QStringLiteral("dbgRelasjoner"));
    m_relasjonsnett->setModel(m_relasjoner);
    // Cells are selected one by one, so each relation field is edited in place. The groups grid
    // selects whole rows.
    m_relasjonsnett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_relasjonsnett->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_relasjonsnett->settTomTekst(QStringLiteral("ingen relasjoner definert"));
    lay->addWidget(m_relasjonsnett, 1);
    m_relasjonsantall = new QLabel(side);
    m_relasjonsantall->setObjectName(QStringLiteral("lblAntallRelasjoner"));
    lay->addWidget(m_relasjonsantall);
    // After every reread the counts and the remove buttons are refreshed.
    connect(m_relasjoner, &QAbstractItemModel::modelReset, this, &TskjKontakt::oppdaterKnapper);
    return side;
}

QWidget *TskjKontakt::byggGrupper()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("tabGrupper"));
    auto *lay = new QVBoxLayout(side);
    auto *knapper = new QHBoxLayout;
    m_gruppeValg = new QComboBox(side);
    m_gruppeValg->setObjectName(QStringLiteral("dcboGruppe"));
    m_gruppeValg->setPlaceholderText(QStringLiteral("< velg gruppe >"));
    m_gruppeValg->setMinimumWidth(200);
    m_leggTilGruppe = new QPushButton(QStringLiteral("Legg til gruppe"), side);
    m_leggTilGruppe->setObjectName(QStringLiteral("btnLeggTilGruppe"));
    m_fjernGruppe = new QPushButton(QStringLiteral("Fjern gruppe"), side);
    m_fjernGruppe->setObjectName(QStringLiteral("btnFjernGruppe"));
    knapper->addWidget(m_gruppeValg);
    knapper->addWidget(m_leggTilGruppe);
    knapper->addWidget(m_fjernGruppe);
    knapper->addStretch(1);
    lay->addLayout(knapper);
    leggTilEndringsknapp(m_leggTilGruppe, Knapperett::LeggTil);
    leggTilEndringsknapp(m_fjernGruppe, Knapperett::Slette);
    connect(m_leggTilGruppe, &QPushButton::clicked, this, &TskjKontakt::leggTilGruppe);
    connect(m_fjernGruppe, &QPushButton::clicked, this, &TskjKontakt::fjernGruppe);
    // Choosing a group or clearing the choice enables or disables the add button.
    connect(m_gruppeValg, &QComboBox::currentIndexChanged, this, &TskjKontakt::oppdaterKnapper);

    m_grupper = new RedigerbarModell(kontekst().forbindelse(), Gruppetabell, gruppefelter(), gruppekolonner(),
                                     RedigerbarModell::Sletting::TilSoppel, this);
    sporDatasett(&m_grupper->datasett());
    m_gruppenett = new Rutenett(side);
    m_gruppenett->setObjectName(QStringLiteral("dbgGrupper"));
    m_gruppenett->setModel(m_grupper);
    m_gruppenett->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gruppenett->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_gruppenett->settTomTekst(QStringLiteral("ingen grupper funnet"));
    // Only the group name column gets a fixed starting width.
    m_gruppenett->setColumnWidth(0, 240);
    lay->addWidget(m_gruppenett, 1);
    connect(m_grupper, &QAbstractItemModel::modelReset, this, &TskjKontakt::oppdaterKnapper);
    return side;
}

bool TskjKontakt::erPerson() const
{
    // An empty Person field counts as a person.
    return PostVerdi::logisk(sql()->verdi(QStringLiteral("Person")), true);
}

QString TskjKontakt::kontaktnavn() const
{
    return KontaktNavn(erPerson(), PostVerdi::tekst(sql()->verdi(QStringLiteral("Fornavn"))),
                       PostVerdi::tekst(sql()->verdi(QStringLiteral("Etternavn"))));
}

// --- refresh ---

void TskjKontakt::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    SkrivLogg(QStringLiteral("OppdaterChange for kontaktmodul starter"), 3);
    const int id = gjeldendeId();
    // Read on every refresh, so the staff box, the extra pages and visPersonal() follow the
    // database.
    m_deltakerId = Kontaktregister::deltakerId(kontekst().db(), id);
    // An unsaved row (id 0 or less) skips the query and takes a default Tilknytning.
    const Kontaktregister::Tilknytning t = id > 0 ? Kontaktregister::tilknyttet(kontekst().db(), id)
                                                  : Kontaktregister::Tilknytning {};
    m_tilknyttetId = t.firmaId;
    m_tilknyttet->setText(t.navn);
    // Countries are read once for the life of the form. Group choices are reread each time, so
    // groups made elsewhere appear. The place combo is hidden, so candidates for another contact
    // do not remain.
    if (!m_landLest)
        lesLand();
    lesGruppevalg();
    m_poststeder->hide();
}

void TskjKontakt::leggTilSide(const Sidetillegg &tillegg)
{
    // A page without a widget is ignored. A page that is added becomes a tab after the form's own
    // three pages, and its visibility is set at once.
    if (!tillegg.widget)
        return;
    m_tillegg.append(tillegg);
    m_sider->addTab(tillegg.widget, tillegg.tekst);
    visTillegg();
}

bool TskjKontakt::sideVises(QWidget *side) const
{
    // An unknown page, and one hidden by visTillegg(), both give false.
    const int i = m_sider->indexOf(side);
    return i >= 0 && m_sider->isTabVisible(i);
}

void TskjKontakt::visTillegg()
{
    // Extra pages show only for a saved contact that is not a participant. The same test guards
    // lastSide().
    const bool vis = gjeldendeId() > 0 && m_deltakerId == 0;
    for (const Sidetillegg &t : std::as_const(m_tillegg))
        m_sider->setTabVisible(m_sider->indexOf(t.widget), vis);
}

void TskjKontakt::visData()
{
    visTillegg();
    // An organisation's relations are its people, so the tab is renamed for it.
    m_sider->setTabText(Relasjoner, erPerson() ? QStringLiteral("Relasjoner") : QStringLiteral("Personer"));
    visTittel();
    visKontaktsort();
    visBilde();
    oppdaterKnapper();
}

// A shown extra page with a visKontakt function gets the contact. Example: person 12 linked to
// organisation 5 gets {12, true, 5, name}, and organisation 5 gets {5, false, 5, name}. The loop
// returns there, so the grids are not touched.
void TskjKontakt::lastSide(QTabWidget *sider, int side)
{
    for (const Sidetillegg &t : std::as_const(m_tillegg)) {
        if (sider->widget(side) == t.widget && t.visKontakt && gjeldendeId() > 0 && m_deltakerId == 0) {
            const bool person = erPerson();
            t.visKontakt({gjeldendeId(), person, person ? m_tilknyttetId : gjeldendeId(), kontaktnavn()});
            return;
        }
    }
    // A grid whose dataset is being edited is not reread, so unsaved cell edits are not thrown
    // away when the user switches tabs.
    if (side == Relasjoner && !m_relasjoner->datasett().redigeres())
        lesRelasjoner();
    else if (side == Grupper && !m_grupper->datasett().redigeres())
        lesGrupper();
}

void TskjKontakt::visTittel()
{
    // With no saved row and no edit in progress the plain title is shown.
    if (gjeldendeId() <= 0 && !sql()->redigeres()) {
        settTittel(QStringLiteral("Kontaktinformasjon"));
        return;
    }
    const QString fornavn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Fornavn")));
    const QString etternavn = PostVerdi::tekst(sql()->verdi(QStringLiteral("Etternavn")));
    // Example: a person gives "Kontaktinformasjon for Kari Hansen", and trimming drops the space
    // when a name part is empty. An organisation shows only Etternavn, which holds the firm name.
    settTittel(QStringLiteral("Kontaktinformasjon for ") + (erPerson() ? (fornavn + QLatin1Char(' ') + etternavn).trimmed() : etternavn));
}

void TskjKontakt::visKontaktsort()
{
    const bool person = erPerson();
    for (const Etiketter &e : etiketter) {
        if (QLabel *l = m_etiketter.value(QString::fromLatin1(e.kolonne)))
            l->setText(QString::fromUtf8(person ? e.person : e.firma));
    }
    m_kontakttype->setText(person ? QStringLiteral("Person") : QStringLiteral("Firma"));
    // A new row being edited counts as having a row, so its editors are enabled.
    const bool harRad = sql()->harRad() || sql()->redigeres();
    // An organisation has no first name and no sex.
    m_felter.value(QStringLiteral("Fornavn"))->setEnabled(harRad && person);
    // Sex and country are also off when the form is read-only. The other editors here only follow
    // harRad.
    m_kjonn->setEnabled(harRad && person && !skrivebeskyttet());
    m_land->setEnabled(harRad && !skrivebeskyttet());
    m_fodt->setEnabled(harRad);
    m_postNr->setEnabled(harRad);
    visFodt();
    visValg();
    visPostNr();
    visPersonNrFarge();
}

void TskjKontakt::visFodt()
{
    const QDate d = sql()->verdi(QStringLiteral("Fodselsdato")).toDate();
    const QString tekst = d.isValid() ? d.toString(Dato) : QString();
    // The text is left alone only when the field has focus and already shows this value, so the
    // cursor is not moved while the user is in it.
    if (!m_fodt->hasFocus() || m_fodt->text() != tekst)
        m_fodt->setText(tekst);
}

void TskjKontakt::visValg()
{
    // An unknown or empty value gives index -1, which leaves the combo with nothing chosen. A null
    // country is handled the same way before the lookup.
    m_kjonn->setCurrentIndex(m_kjonn->findData(PostVerdi::tekst(sql()->verdi(QStringLiteral("Kjonn")))));
    const QVariant land = sql()->verdi(QStringLiteral("Land"));
    m_land->setCurrentIndex(land.isNull() ? -1 : m_land->findData(PostVerdi::heltall(land)));
}

void TskjKontakt::visPostNr()
{
    // The modified flag is cleared so that leaving the field without typing does nothing in
    // postNrForlatt().
    m_postNr->setText(VisPostnummer(postregister(), PostVerdi::tekst(sql()->verdi(QStringLiteral("PostNr")))));
    m_postNr->setModified(false);
}

bool TskjKontakt::personNrRod() const
{
    // Only persons are checked, so an organisation number is never coloured.
    return erPerson()
        && PersonNrKontroll::visesRodt(true, sql()->verdi(QStringLiteral("Fodselsdato")).toDate(),
                                       PostVerdi::tekst(sql()->verdi(QStringLiteral("PersonNr"))));
}

void TskjKontakt::visPersonNrFarge()
{
    QLineEdit *felt = m_felter.value(QStringLiteral("PersonNr"));
    felt->setStyleSheet(personNrRod() ? QStringLiteral("QLineEdit { background: #ff8080; }") : QString());
}

void TskjKontakt::visBilde()
{
    const QString lagret = PostVerdi::tekst(sql()->verdi(QStringLiteral("KontaktBilde")));
    const QString bildemappe = kontekst().prog().Bildemappe;
    const QString sti = KontaktBildeSti(bildemappe, lagret);
    QPixmap bilde;
    // An empty path skips the load. A file that cannot be read leaves the pixmap null and is
    // treated like no picture.
    if (!sti.isEmpty())
        bilde.load(sti);
    if (!bilde.isNull()) {
        m_bilde->setPixmap(bilde.scaled(m_bilde->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_bilde->setPixmap({});
        // With a name stored but no file to read, the area stays empty.
        m_bilde->setText(lagret.isEmpty() ? QStringLiteral("<b>dobbelklikk for å<br>legge til bilde</b>") : QString());
    }
    // oppdaterKnapper() sets this again and also requires a saved contact.
    m_fjernBilde->setEnabled(!skrivebeskyttet() && !lagret.isEmpty());
}

void TskjKontakt::oppdaterKnapper()
{
    const int id = gjeldendeId();
    // Writing needs a form that is not read-only and a saved contact.
    const bool kan = !skrivebeskyttet() && id > 0;
    // The box mirrors whether the contact is a participant. It can only be ticked, and only while
    // it is not one yet.
    m_personal->setChecked(m_deltakerId > 0);
    m_personal->setEnabled(kan && m_deltakerId == 0);
    m_visPersonal->setEnabled(m_deltakerId > 0);
    const QString status = PostVerdi::tekst(sql()->verdi(QStringLiteral("Status")));
    // Any status except "Passiv", an empty one included, shows as active. An unsaved row shows
    // unticked.
    m_aktiv->setChecked(id > 0 && status != QLatin1String("Passiv"));
    m_aktiv->setEnabled(kan);
    m_kontakttype->setEnabled(kan);
    m_bildeKnapp->setEnabled(kan);
    m_leggTilBilde->setEnabled(kan);
    m_fjernBilde->setEnabled(kan && !PostVerdi::tekst(sql()->verdi(QStringLiteral("KontaktBilde"))).isEmpty());
    // The grid buttons follow the add and delete rights and a saved contact. The remove buttons
    // also need at least one row.
    const bool ny = rettigheter().leggTil && id > 0;
    const bool slett = rettigheter().slette && id > 0;
    m_leggTilPerson->setEnabled(ny);
    m_fjernPerson->setEnabled(slett && m_relasjoner->rowCount() > 0);
    m_leggTilGruppe->setEnabled(ny && m_gruppeValg->currentIndex() >= 0);
    m_fjernGruppe->setEnabled(slett && m_grupper->rowCount() > 0);
    m_gruppeValg->setEnabled(ny);
    m_relasjonsantall->setText(QStringLiteral("Antall: ") + QString::number(m_relasjoner->rowCount()));
}

void TskjKontakt::skrivebeskyttEkstra(bool kanRedigere)
{
    // Extra pages that take a writable state get it first. The grids then get the current rights,
    // and the form's own enabled states are worked out again.
    for (const Sidetillegg &t : std::as_const(m_tillegg)) {
        if (t.settSkrivbar)
            t.settSkrivbar(kanRedigere);
    }
    m_relasjoner->settRettigheter(rettigheter());
    m_grupper->settRettigheter(rettigheter());
    visKontaktsort();
    oppdaterKnapper();
}

// --- lookups of the form ---

const Postregister &TskjKontakt::postregister()
{
    // The shared post register is used when it has places. Otherwise the form loads its own once.
    if (!kontekst().data().postregister().steder().isEmpty())
        return kontekst().data().postregister();
    if (!m_postregisterLest) {
        // The flag is set before loading, so an empty or failed load is not tried again for this
        // form.
        m_postregisterLest = true;
        m_egetPostregister.last(kontekst().db());
    }
    return m_egetPostregister;
}

void TskjKontakt::lesLand()
{
    // Set even when the list comes back empty, so countries are read once per form.
    m_landLest = true;
    m_land->clear();
    for (const Kontaktvalg::Valg &v : Kontaktvalg::land(kontekst().db()))
        m_land->addItem(v.tekst, v.id);
}

void TskjKontakt::lesGruppevalg()
{
    // The chosen group is kept across the reread by its id. If that group is gone, nothing is
    // chosen.
    const QVariant valgt = m_gruppeValg->currentData();
    m_gruppeValg->clear();
    for (const Kontaktvalg::Valg &v : Kontaktvalg::grupper(kontekst().db()))
        m_gruppeValg->addItem(v.tekst, v.id);
    m_gruppeValg->setCurrentIndex(valgt.isValid() ? m_gruppeValg->findData(valgt) : -1);
}

void TskjKontakt::lesRelasjoner()
{
    // The query is bound to the current contact's id, so it must run after the row is shown.
    m_relasjoner->settSql(Kontaktrelasjoner::sql(), Kontaktrelasjoner::parametre(gjeldendeId()));
    m_relasjoner->les();
}

void TskjKontakt::lesGrupper()
{
    // Memberships in the recycle bin, and those of groups there, are not shown.
    m_grupper->settSql(Gruppemedlemskap::grupperSql(), Gruppemedlemskap::grupperParametre(gjeldendeId()));
    m_grupper->les();
}

// --- entry ---

bool TskjKontakt::lagreNaa()
{
    // On failure the dataset's own error text is added to the message, and false is returned so
    // callers can stop.
    if (LagreOgLogg(*sql(), true))
        return true;
    meldingstjeneste().visFeil(QStringLiteral("Endringene kunne ikke lagres.\n") + sql()->feilmelding());
    return false;
}

void TskjKontakt::fodtEndret()
{
    // Nothing happens on a read-only form or without a row.
    if (skrivebeskyttet() || !sql()->harRad())
        return;
    const QString tekst = m_fodt->text().trimmed();
    const QDate gammel = sql()->verdi(QStringLiteral("Fodselsdato")).toDate();
    // Clearing the field stores NULL only if a date was set, so an empty field on an empty date
    // does not mark the row as changed.
    if (tekst.isEmpty()) {
        if (gammel.isValid())
            sql()->settVerdi(QStringLiteral("Fodselsdato"), QVariant());
        return;
    }
    const QDate d = lesDato(tekst);
    // Unreadable text is reported and the field goes back to the stored date.
    if (!d.isValid()) {
        meldingstjeneste().visFeil(QStringLiteral("Ugyldig dato: ") + tekst);
        visFodt();
        return;
    }
    // Only a different date is written. visFodt() then shows it in the standard form, for example
    // "1.2.2024" becomes "01.02.2024".
    if (d != gammel)
        sql()->settVerdi(QStringLiteral("Fodselsdato"), d);
    visFodt();
}

void TskjKontakt::personNrForlatt()
{
    // Only while the row is being edited, because the checks below write to it.
    if (!sql()->redigeres())
        return;
    const QString personNr = m_felter.value(QStringLiteral("PersonNr"))->text();
    QDate fodt = sql()->verdi(QStringLiteral("Fodselsdato")).toDate();
    // A whole number fills in an empty birth date and is checked against a given one.
    const PersonNrKontroll::Fodselsdatosjekk sjekk = PersonNrKontroll::sjekkFodselsdato(fodt, personNr);
    if (sjekk.utfyll.isValid()) {
        fodt = sjekk.utfyll;
        sql()->settVerdi(QStringLiteral("Fodselsdato"), fodt);
        visFodt();
    }
    // The sex is set only when the number and the date give one.
    if (const std::optional<QString> kjonn = PersonNrKontroll::kjonn(personNr, fodt))
        sql()->settVerdi(QStringLiteral("Kjonn"), *kjonn);
    // A mismatch is reported after any filling in, so the user sees it with the final values.
    if (sjekk.avviker)
        meldingstjeneste().visFeil(QStringLiteral("Fødselsdatoen stemmer ikke med personnummeret."));
}

void TskjKontakt::postNrForlatt()
{
    // Only typed changes count. The flag is cleared first, so a second editingFinished (Enter
    // followed by leaving the field) does nothing.
    if (skrivebeskyttet() || !sql()->harRad() || !m_postNr->isModified())
        return;
    m_postNr->setModified(false);
    const QString lagret = PostVerdi::tekst(sql()->verdi(QStringLiteral("PostNr")));
    const PostnummerUtfall u = VurderPostnummer(postregister(), m_postNr->text(), lagret);
    // Several possible places: the combo shows them with none chosen, and nothing is stored until
    // velgPoststed().
    if (!u.kandidater.isEmpty()) {
        m_poststeder->clear();
        for (const Poststed &s : u.kandidater)
            m_poststeder->addItem(PoststedTekst(s), s.PostNr);
        m_poststeder->setCurrentIndex(-1);
        m_poststeder->show();
        m_postNr->setText(u.visning);
        return;
    }
    m_poststeder->hide();
    // A single result that should be stored is written (empty becomes NULL) and saved at once.
    if (u.lagre) {
        sql()->settVerdi(QStringLiteral("PostNr"), u.postNr.isEmpty() ? QVariant() : QVariant(u.postNr));
        lagreNaa();
    }
    m_postNr->setText(u.visning);
}

void TskjKontakt::velgPoststed(int indeks)
{
    // Index -1 comes from no choice and is ignored.
    if (indeks < 0 || skrivebeskyttet() || !sql()->harRad())
        return;
    sql()->settVerdi(QStringLiteral("PostNr"), m_poststeder->itemData(indeks).toString());
    m_poststeder->hide();
    // The field is redrawn only when the save worked.
    if (lagreNaa())
        visPostNr();
}

// --- commands ---

void TskjKontakt::registrerSomPersonal()
{
    const int id = gjeldendeId();
    // The click has already ticked the box, so every early exit calls oppdaterKnapper() to put it
    // back.
    if (skrivebeskyttet() || id <= 0 || m_deltakerId > 0) {
        oppdaterKnapper();
        return;
    }
    const bool person = erPerson();
    const int svar = person ? VisMelding(QStringLiteral("Ønsker du opprette denne kontakten som personal?"),
                                         QStringLiteral("Opprett kontakt som personal?"), JaNei, QStringLiteral("IDNo"))
                            : VisMelding(QStringLiteral("Denne kontakten er registrert som en bedrift, er du sikker på at "
                                                        "du vil legge til bedriften som personal?"),
                                         QStringLiteral("Legg til bedrift som personal?"), JaNei, QStringLiteral("IDNo"));
    // Pending edits are saved before the participant is made. A no, or a failed save, stops here.
    if (svar != SvarJa || !lagreNaa()) {
        oppdaterKnapper();
        return;
    }
    const TBrukerInfo &bruker = kontekst().bruker();
    QString feil = QStringLiteral("Får ikke registrert kontakten som personal.");
    // The context may have no function to make participants. Then deltaker is 0 and the default
    // message is shown.
    const int deltaker = kontekst().opprettDeltaker()
        ? kontekst().opprettDeltaker()(kontekst().db(), id, bruker.Id, bruker.KontaktId, bruker.AvdelingId, &feil)
        : 0;
    if (deltaker <= 0)
        meldingstjeneste().visFeil(feil);
    // The id is read back from the database rather than taken from the return value, so the form
    // shows what was actually stored.
    m_deltakerId = Kontaktregister::deltakerId(kontekst().db(), id);
    oppdaterKnapper();
    // The participant list (and the form shown) now holds the new participant.
    if (deltaker > 0)
        kontekst().navigator().OppdaterData();
}

void TskjKontakt::visPersonal()
{
    if (m_deltakerId <= 0)
        return;
    // A list that cannot be read refuses the same way as a participant the user has no access to.
    const std::optional<QList<int>> ider = TilgangDeltakere::finn(kontekst().db(), kontekst().tilgang());
    if (!ider || !ider->contains(m_deltakerId)) {
        VisMelding(QStringLiteral("Du har ikke tilgang til dette personalet!"), QStringLiteral("Vis personal"));
        return;
    }
    // Opens the participant form on that id as a jump.
    kontekst().navigator().VisSkjema(QStringLiteral("SDT:Id=") + QString::number(m_deltakerId), VisValg::hopp());
}

void TskjKontakt::byttAktiv()
{
    if (skrivebeskyttet() || gjeldendeId() <= 0) {
        oppdaterKnapper();
        return;
    }
    const QString status = PostVerdi::tekst(sql()->verdi(QStringLiteral("Status")));
    // "Passiv" becomes "Aktiv", and every other value, an empty one included, becomes "Passiv".
    // The change is saved at once.
    sql()->settVerdi(QStringLiteral("Status"), status == QLatin1String("Passiv") ? QStringLiteral("Aktiv") : QStringLiteral("Passiv"));
    lagreNaa();
    oppdaterKnapper();
}

void TskjKontakt::endreKontakttype(bool person)
{
    if (skrivebeskyttet() || gjeldendeId() <= 0)
        return;
    if (VisMelding(QStringLiteral("Ønsker du endre kontakttype på denne kontakten?"), QStringLiteral("Endre kontakttype"), JaNei,
                   QStringLiteral("IDNo"))
        != SvarJa)
        return;
    // The kind is saved at once. After that the contact lookups, this form and the list are all
    // read again so every screen shows the new kind.
    sql()->settVerdi(QStringLiteral("Person"), person);
    if (!lagreNaa())
        return;
    LesKontaktoppslagPaNytt(&kontekst().data());
    Oppdater(Oppdatering::LesIgjen);
    // The list shows the new kind too.
    visTilhorendeVelger();
}

void TskjKontakt::leggTilBilde()
{
    if (skrivebeskyttet() || gjeldendeId() <= 0)
        return;
    // A picture chooser set on the form replaces the file dialog. An empty name means the choice
    // was cancelled.
    const QString fil = m_bildevelger ? m_bildevelger()
                                      : QFileDialog::getOpenFileName(this, QStringLiteral("Velg bilde for gjeldende kontakt..."),
                                                                     QString(), QStringLiteral("Bilder (*.bmp *.jpg *.jpeg)"));
    if (!fil.isEmpty())
        leggTilBildeFra(fil);
}

bool TskjKontakt::leggTilBildeFra(const QString &fil)
{
    if (skrivebeskyttet() || gjeldendeId() <= 0)
        return false;
    // The file is copied into the program's picture folder, and the name KopierBilde gives back is
    // what gets stored.
    const LagretBilde lagret = KopierBilde(fil, kontekst().prog().Bildemappe);
    // A copy that failed is told, and no name is stored that finds no file.
    if (!lagret.ok() || lagret.filnavn.isEmpty()) {
        meldingstjeneste().visFeil(QStringLiteral("Feil under oppdatering av kontaktbilde!\n") + lagret.feil);
        return false;
    }
    sql()->settVerdi(QStringLiteral("KontaktBilde"), lagret.filnavn);
    // If the save fails, the edit is dropped so the row keeps its earlier picture name.
    if (!LagreOgLogg(*sql(), true)) {
        sql()->avbryt();
        meldingstjeneste().visFeil(QStringLiteral("Feil under oppdatering av kontaktbilde!"));
        return false;
    }
    visBilde();
    oppdaterKnapper();
    return true;
}

void TskjKontakt::fjernBilde()
{
    if (skrivebeskyttet() || gjeldendeId() <= 0)
        return;
    // Only the stored name is cleared. No file is touched here.
    sql()->settVerdi(QStringLiteral("KontaktBilde"), QVariant());
    if (!lagreNaa())
        return;
    visBilde();
    oppdaterKnapper();
}

void TskjKontakt::leggTilPerson()
{
    if (!rettigheter().leggTil || gjeldendeId() <= 0)
        return;
    // The new relation is a row named "< ny >", linked to this contact. A negative row means the
    // model could not add it.
    const int rad = m_relasjoner->leggTil({{QStringLiteral("Navn"), QStringLiteral("< ny >")},
                                           {QStringLiteral("KontaktTilId"), gjeldendeId()}});
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til person.\n") + m_relasjoner->feil());
        return;
    }
    m_relasjonsnett->setCurrentIndex(m_relasjoner->index(rad, 0));
    m_relasjonsnett->setFocus(Qt::OtherFocusReason);
}

void TskjKontakt::fjernPerson()
{
    // The current grid row is removed without a question, unlike fjernGruppe().
    const int rad = m_relasjonsnett->currentIndex().row();
    if (!rettigheter().slette || gjeldendeId() <= 0 || rad < 0 || rad >= m_relasjoner->rowCount())
        return;
    const QString slettetAv = kontekst().bruker().FulltNavn;
    // The relation's name and a description naming this contact go with the row into the recycle
    // bin.
    m_relasjoner->flyttTilSoppel(rad, PostVerdi::tekst(m_relasjoner->verdi(rad, QStringLiteral("Navn"))),
                                 QStringLiteral("Kontaktrelasjon på ") + kontaktnavn(), slettetAv);
    oppdaterKnapper();
}

void TskjKontakt::leggTilGruppe()
{
    const int id = gjeldendeId();
    const int gruppe = m_gruppeValg->currentData().toInt();
    // The group is chosen first: no membership row without a group.
    if (!rettigheter().leggTil || id <= 0 || gruppe <= 0)
        return;
    const int rad = m_grupper->leggTil({{QStringLiteral("KontaktId"), id}, {QStringLiteral("GruppeId"), gruppe}});
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til gruppe.\n") + m_grupper->feil());
        return;
    }
    // Clearing the choice disables the add button through currentIndexChanged until another group
    // is picked.
    m_gruppeValg->setCurrentIndex(-1);
    m_gruppenett->setCurrentIndex(m_grupper->index(rad, 0));
}

void TskjKontakt::fjernGruppe()
{
    int rad = m_gruppenett->currentIndex().row();
    // With no current row the first group is used.
    if (rad < 0 && m_grupper->rowCount() > 0)
        rad = 0;
    if (!rettigheter().slette || gjeldendeId() <= 0 || rad < 0 || rad >= m_grupper->rowCount())
        return;
    if (VisMelding(QStringLiteral("Vil du fjerne kontakten fra denne gruppen?"), QStringLiteral("Fjerne gruppetilknytning"), JaNei,
                   QStringLiteral("IDNo"))
        != SvarJa)
        return;
    // Into the recycle bin, like a member removed on the group's own screen.
    const QString slettetAv = kontekst().bruker().FulltNavn;
    // The contact's name and the group's name go with the membership into the recycle bin.
    m_grupper->flyttTilSoppel(rad, kontaktnavn(),
                              QStringLiteral("Medlem i gruppen ") + PostVerdi::tekst(m_grupper->verdi(rad, QStringLiteral("Gruppe"))),
                              slettetAv);
    oppdaterKnapper();
}

bool TskjKontakt::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (objekt == m_bilde) {
            leggTilBilde();
            return true;
        }
        if (objekt == m_felter.value(QStringLiteral("Web"))) {
            const QString adresse = m_felter.value(QStringLiteral("Web"))->text().trimmed();
            if (!adresse.isEmpty()) {
                const QString url = adresse.contains(QStringLiteral("://")) ? adresse : QStringLiteral("http://") + adresse;
                FilApner(meldingstjeneste()).apne(url);
            }
            return true;
        }
    }
    return TskjSkjemaBase::eventFilter(objekt, event);
}
