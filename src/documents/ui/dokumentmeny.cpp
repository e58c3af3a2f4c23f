/*
 * Builds the document editor's menu bar and turns each choice into an edit of the
 * Dokumentredigering it serves or of the current Dokument. The constructor builds the menus in
 * order, and most actions are made through lag and filed in one of the lists m_formaterer,
 * m_tabell, m_bilde or m_side. oppdater enables or checks those lists from the editor's read-only
 * and protection state and the cursor's place; it runs on each cursor move and after table, border
 * and part changes. settDokument and velgDel choose which of the document's three texts is edited.
 * Dialogs are modal, and their results apply only when accepted.
 */
#include "dokumentmeny.h"

#include "avsnittdialog.h"
#include "bildestorrelsedialog.h"
#include "dokumentredigering.h"
#include "kantdialog.h"
#include "lenkedialog.h"
#include "punktlistedialog.h"
#include "sideoppsettdialog.h"
#include "skriftdialog.h"
#include "sokdialog.h"
#include "tabelldialog.h"
#include "tabulatordialog.h"
#include "topptekstdialog.h"

#include "documents/avsnittsformat.h"
#include "documents/bilde.h"
#include "documents/dokument.h"
#include "documents/lenke.h"
#include "documents/tabellredigering.h"
#include "documents/tekstobjekt.h"
#include "documents/tekstobjekttegner.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace {

// Tooltips for the disabled picture placements, saying why they can't be chosen.
const QString UnderTekstGrunn = QStringLiteral(
    "Ikke tilgjengelig: et bilde kan bare stå i teksten eller ved siden av avsnittet, ikke bak eller foran teksten.");
const QString TilSideGrunn = QStringLiteral(
    "Ikke tilgjengelig: et bilde kan bare festes til avsnittet det står i, ikke til siden.");

}

Dokumentmeny::Dokumentmeny(Dokumentredigering &redigering, QWidget *parent)
    : QMenuBar(parent), m_redigering(redigering)
{
    setObjectName(QStringLiteral("mnuDokument"));
    // Keeps the menu in the window rather than in a platform-wide menu bar.
    setNativeMenuBar(false);
    byggRediger();
    byggFormat();
    byggSettInn();
    byggTabell();
    byggBilde();
    byggSide();
    // Enabling follows the cursor, so table and picture commands light up only where they apply.
    connect(&m_redigering, &QTextEdit::cursorPositionChanged, this, [this] { oppdater(); });
    oppdater();
}

// The text doubles as tooltip. Actions with formaterer set go into m_formaterer, so oppdater
// disables them while the text is read-only or protected.
QAction *Dokumentmeny::lag(QMenu *meny, const QString &tekst, std::function<void()> handling, bool formaterer)
{
    QAction *a = meny->addAction(tekst);
    a->setToolTip(tekst);
    connect(a, &QAction::triggered, this, [handling = std::move(handling)] { handling(); });
    if (formaterer)
        m_formaterer.append(a);
    return a;
}

// Searches every child action, including those in submenus, by visible text; the first match wins,
// and null is returned when none matches.
QAction *Dokumentmeny::kommando(const QString &tekst) const
{
    for (QAction *a : findChildren<QAction *>())
        if (a->text() == tekst)
            return a;
    return nullptr;
}

// Starts from an empty format, so only the properties endring sets are merged and the rest of the
// current format is left as it was.
void Dokumentmeny::tegnformat(const std::function<void(QTextCharFormat &)> &endring)
{
    QTextCharFormat f;
    endring(f);
    m_redigering.mergeCurrentCharFormat(f);
}

void Dokumentmeny::byggRediger()
{
    QMenu *meny = addMenu(QStringLiteral("Rediger"));
    // Searching only reads, so it is not filed as formatting and stays enabled in read-only or
    // protected text.
    lag(meny, QStringLiteral("Søk"), [this] {
        Sokdialog dialog(m_redigering, false, this);
        dialog.exec();
    }, false);
    lag(meny, QStringLiteral("Erstatt"), [this] {
        Sokdialog dialog(m_redigering, true, this);
        dialog.exec();
    });
}

void Dokumentmeny::byggFormat()
{
    QMenu *meny = addMenu(QStringLiteral("Format"));
    lag(meny, QStringLiteral("Overstreket"), [this] {
        // Toggles: the new state is the opposite of the strike-out at the cursor.
        const bool pa = !m_redigering.currentCharFormat().fontStrikeOut();
        tegnformat([pa](QTextCharFormat &f) { f.setFontStrikeOut(pa); });
    });
    // Choosing the alignment already in effect turns it back to normal. For example, Hevet skrift
    // on superscript gives normal, and on subscript gives superscript.
    const auto hevSenk = [this](QTextCharFormat::VerticalAlignment justering) {
        const bool pa = m_redigering.currentCharFormat().verticalAlignment() != justering;
        tegnformat([=](QTextCharFormat &f) {
            f.setVerticalAlignment(pa ? justering : QTextCharFormat::AlignNormal);
        });
    };
    lag(meny, QStringLiteral("Senket skrift"), [hevSenk] { hevSenk(QTextCharFormat::AlignSubScript); });
    lag(meny, QStringLiteral("Hevet skrift"), [hevSenk] { hevSenk(QTextCharFormat::AlignSuperScript); });
    lag(meny, QStringLiteral("Normal"), [this] {
        // Merges only weight, italic, underline, strike-out and vertical alignment; family, size
        // and colours are left as they are.
        tegnformat([](QTextCharFormat &f) {
            f.setFontWeight(QFont::Normal);
            f.setFontItalic(false);
            f.setFontUnderline(false);
            f.setFontStrikeOut(false);
            f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        });
    });
    meny->addSeparator();
    lag(meny, QStringLiteral("Skriftfarge"), [this] { velgFarge(false); });
    lag(meny, QStringLiteral("Uthevingsfarge"), [this] { velgFarge(true); });
    lag(meny, QStringLiteral("Fjern formatering"), [this] {
        QTextCursor c = m_redigering.textCursor();
        // One edit block, so a single undo restores the whole document, including the table widths
        // changed below.
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.setCharFormat(QTextCharFormat());
        for (QTextBlock b = m_redigering.document()->begin(); b.isValid(); b = b.next()) {
            QTextCursor i(b);
            // Runs prosentbredder at each block that lies in a table.
            if (i.currentTable())
                Tabellredigering::prosentbredder(i);
        }
        c.endEditBlock();
    });
    meny->addSeparator();
    lag(meny, QStringLiteral("Oppsett skrift"), [this] { skrift(); });
    lag(meny, QStringLiteral("Avsnitt"), [this] { avsnitt(); });
    lag(meny, QStringLiteral("Oppsett tabulator"), [this] { tabulatorer(); });
    lag(meny, QStringLiteral("Oppsett punktliste"), [this] { punktliste(); });
    m_tabell.append(lag(meny, QStringLiteral("Kanter og skyggelegging"), [this] { kanter(); }));
}

void Dokumentmeny::byggSettInn()
{
    QMenu *meny = addMenu(QStringLiteral("Sett inn"));
    lag(meny, QStringLiteral("Bilde"), [this] {
        const QString fil = QFileDialog::getOpenFileName(this, QStringLiteral("Sett inn bilde"), QString(),
                                                         QStringLiteral("Grafikkfiler (*.BMP *.GIF *.JPG *.PNG "
                                                                        "*.bmp *.gif *.jpg *.jpeg *.png)"));
        // A cancelled file dialog returns an empty name, and nothing is inserted.
        if (!fil.isEmpty())
            settInnBilde(fil);
    })->setStatusTip(QStringLiteral("Sett inn bilde"));
    lag(meny, QStringLiteral("Tabell"), [this] { settInnTabell(); });
    lag(meny, QStringLiteral("Sett inn sideskift"), [this] {
        QTextCursor c = m_redigering.textCursor();
        c.beginEditBlock();
        // The new paragraph always breaks before itself, so the text after the cursor starts on a
        // new page; handing the cursor back leaves the caret there.
        c.insertBlock();
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
        c.endEditBlock();
        m_redigering.setTextCursor(c);
    });
    lag(meny, QStringLiteral("Rediger lenke"), [this] {
        QTextCursor c = m_redigering.textCursor();
        Lenkedialog dialog(Lenke::ved(c), this);
        // Only an accepted dialog writes the link back at the cursor.
        if (dialog.exec() != QDialog::Accepted)
            return;
        Lenke::sett(c, dialog.lenke());
        m_redigering.setTextCursor(c);
    });
    QMenu *objekter = meny->addMenu(QStringLiteral("Sett inn et tekstobjekt"));
    // One submenu entry for each kind, in the order alle gives.
    for (Tekstobjekt::Art art : Tekstobjekt::alle())
        lag(objekter, Tekstobjekt::navn(art), [this, art] {
            QTextCursor c = m_redigering.textCursor();
            // Registers the drawer on the edited document before the object character exists, so
            // the layout can size and draw it.
            Tekstobjekttegner::for_(*m_redigering.document());
            Tekstobjekt::settInn(c, art);
            m_redigering.setTextCursor(c);
        });
}

// Runs a table command on a copy of the cursor as one undo step. The editor's cursor is moved only
// when the command reports success, and the menu is refreshed either way.
void Dokumentmeny::tabell(bool (*kommando)(QTextCursor &))
{
    QTextCursor c = m_redigering.textCursor();
    c.beginEditBlock();
    const bool gjort = kommando(c);
    c.endEditBlock();
    if (gjort)
        m_redigering.setTextCursor(c);
    oppdater();
}

void Dokumentmeny::byggTabell()
{
    QMenu *meny = addMenu(QStringLiteral("Tabell"));
    // Files each table command in m_tabell, so it is enabled only inside a table.
    const auto t = [&](const QString &tekst, bool (*kommando)(QTextCursor &)) {
        m_tabell.append(lag(meny, tekst, [this, kommando] { tabell(kommando); }));
    };
    t(QStringLiteral("Tilpass tabellen"), &Tabellredigering::prosentbredder);
    m_tabell.last()->setToolTip(QStringLiteral("Gjør kolonnebreddene til like deler av sidebredden"));
    meny->addSeparator();
    t(QStringLiteral("Merk kolonne"), &Tabellredigering::merkKolonne);
    t(QStringLiteral("Merk rad"), &Tabellredigering::merkRad);
    t(QStringLiteral("Sett inn kolonne"), &Tabellredigering::settInnKolonne);
    t(QStringLiteral("Fjern kolonne"), &Tabellredigering::fjernKolonne);
    t(QStringLiteral("Sett inn rad"), &Tabellredigering::settInnRad);
    t(QStringLiteral("Fjern rad"), &Tabellredigering::fjernRad);
    t(QStringLiteral("Del celler"), &Tabellredigering::del);
    // Capture-less lambdas that pass the direction flag, converting to the plain function pointer
    // t takes.
    t(QStringLiteral("Slå sammen celler"), [](QTextCursor &c) { return Tabellredigering::slaSammen(c, false); });
    t(QStringLiteral("Slå sammen celler vertikalt"), [](QTextCursor &c) { return Tabellredigering::slaSammen(c, true); });
    meny->addSeparator();
    m_tabell.append(lag(meny, QStringLiteral("Fyll celle"), [this] {
        const QColor farge = QColorDialog::getColor(Qt::lightGray, this, QStringLiteral("Fyll celle"));
        // A cancelled colour dialog gives an invalid colour and leaves the cell unchanged.
        if (!farge.isValid())
            return;
        QTextCursor c = m_redigering.textCursor();
        Tabellredigering::settSkygge(c, farge);
    }));
    using Side = Tabellredigering::Side;
    const QList<QPair<QString, Side>> sider = {{QStringLiteral("Venstre kant"), Side::Venstre},
                                              {QStringLiteral("Høyre kant"), Side::Hoyre},
                                              {QStringLiteral("Toppkant"), Side::Topp},
                                              {QStringLiteral("Bunnkant"), Side::Bunn}};
    // One checkable toggle per side. The side is kept in the action's data, so oppdater can check
    // the action when that border is present.
    for (const auto &[tekst, side] : sider) {
        QAction *a = lag(meny, tekst, [this, side] {
            QTextCursor c = m_redigering.textCursor();
            const bool pa = Tabellredigering::kant(c, side) > 0;
            // A present border is removed (width 0); an absent one gets width 0.5.
            Tabellredigering::settKant(c, side, pa ? 0 : 0.5);
            oppdater();
        });
        a->setCheckable(true);
        a->setData(int(side));
        m_tabell.append(a);
    }
}

void Dokumentmeny::byggBilde()
{
    QMenu *meny = addMenu(QStringLiteral("Bilde"));
    meny->setToolTipsVisible(true);
    // Placement acts on the picture at the cursor, if there is one, and the action goes into
    // m_bilde so it is enabled only then.
    const auto plass = [this, meny](const QString &tekst, Bilde::Plassering p) {
        QAction *a = lag(meny, tekst, [this, p] {
            const std::optional<int> ved = Bilde::ved(m_redigering.textCursor());
            if (ved)
                Bilde::settPlassering(*m_redigering.document(), *ved, p);
        });
        m_bilde.append(a);
    };
    // Placements that can't be used are listed disabled, with the reason as tooltip and status
    // tip; the menu was set to show tooltips for this.
    const auto ikke = [this, meny](const QString &tekst, const QString &grunn) {
        QAction *a = meny->addAction(tekst);
        a->setEnabled(false);
        a->setToolTip(grunn);
        a->setStatusTip(grunn);
    };
    plass(QStringLiteral("Som tekst"), Bilde::Plassering::SomTekst);
    ikke(QStringLiteral("Under tekst"), UnderTekstGrunn);
    plass(QStringLiteral("Til avsnitt (omkranset høyre/venstre)"), Bilde::Plassering::AvsnittVenstre);
    plass(QStringLiteral("Til avsnitt (autojustert høyre/venstre))"), Bilde::Plassering::AvsnittHoyre);
    ikke(QStringLiteral("Til side (ikke omkranset)"), TilSideGrunn);
    ikke(QStringLiteral("Til side (omkranset høyre/venstre))"), TilSideGrunn);
    meny->addSeparator();
    m_bilde.append(lag(meny, QStringLiteral("Størrelse på bilde"), [this] { bildestorrelse(); }));
}

void Dokumentmeny::byggSide()
{
    QMenu *meny = addMenu(QStringLiteral("Side"));
    // The group is exclusive, so checking one part unchecks the others.
    m_deler = new QActionGroup(this);
    // The order must match Del's values, because velgDel picks the group's action by int(del).
    const QList<QPair<QString, Del>> deler = {{QStringLiteral("Dokument"), Del::Dokument},
                                             {QStringLiteral("Topptekst"), Del::Topptekst},
                                             {QStringLiteral("Bunntekst"), Del::Bunntekst}};
    for (const auto &[tekst, del] : deler) {
        // Switching parts is not formatting, so it stays enabled in read-only text.
        QAction *a = lag(meny, tekst, [this, del] { velgDel(del); }, false);
        a->setCheckable(true);
        a->setChecked(del == Del::Dokument);
        m_deler->addAction(a);
        m_side.append(a);
    }
    meny->addSeparator();
    m_side.append(lag(meny, QStringLiteral("Oppsett topp- og bunntekst"), [this] { topptekstOppsett(); }));
    meny->addSeparator();
    // The number picks which tab the page dialog opens on, one per entry.
    m_side.append(lag(meny, QStringLiteral("Størrelse"), [this] { sideoppsett(0); }));
    m_side.append(lag(meny, QStringLiteral("Retning"), [this] { sideoppsett(1); }));
    m_side.append(lag(meny, QStringLiteral("Marger"), [this] { sideoppsett(2); }));
}

void Dokumentmeny::settDokument(Dokument *dokument)
{
    m_dokument = dokument;
    m_del = Del::Dokument;
    // Registers a drawer on each of the three texts so their text objects can be drawn; with a
    // null document, oppdater leaves the page commands disabled.
    if (m_dokument)
        for (QTextDocument *d : {&m_dokument->tekst(), &m_dokument->topptekst(), &m_dokument->bunntekst()})
            Tekstobjekttegner::for_(*d);
    const QList<QAction *> valg = m_deler->actions();
    if (!valg.isEmpty())
        valg.first()->setChecked(true);
    oppdater();
}

void Dokumentmeny::velgDel(Del del)
{
    if (!m_dokument)
        return;
    m_del = del;
    // Header and footer map to their own texts, and anything else to the body.
    QTextDocument *d = del == Del::Topptekst    ? &m_dokument->topptekst()
                       : del == Del::Bunntekst ? &m_dokument->bunntekst()
                                               : &m_dokument->tekst();
    // Both states are read before the document is swapped and set again after; protection is
    // carried over only to the body.
    const bool beskyttet = m_redigering.beskyttet();
    const bool skrivebeskyttet = m_redigering.isReadOnly();
    m_redigering.setDocument(d);
    m_redigering.setReadOnly(skrivebeskyttet);
    m_redigering.settBeskyttet(beskyttet && del == Del::Dokument);
    // Keeps the check in step when velgDel is called from elsewhere.
    m_deler->actions().at(int(del))->setChecked(true);
    emit delValgt(del);
    oppdater();
}

void Dokumentmeny::oppdater()
{
    // Formatting needs a writable, unprotected text.
    const bool fritt = !m_redigering.isReadOnly() && !m_redigering.beskyttet();
    for (QAction *a : m_formaterer)
        a->setEnabled(fritt);
    QTextCursor c = m_redigering.textCursor();
    // Table actions also need the cursor in a table; border toggles are checked for sides whose
    // width at the cursor is above 0.
    const bool iTabell = fritt && c.currentTable();
    for (QAction *a : m_tabell) {
        a->setEnabled(iTabell);
        if (a->isCheckable())
            a->setChecked(iTabell && Tabellredigering::kant(c, Tabellredigering::Side(a->data().toInt())) > 0);
    }
    const bool bilde = fritt && Bilde::ved(c).has_value();
    for (QAction *a : m_bilde)
        a->setEnabled(bilde);
    for (QAction *a : m_side)
        a->setEnabled(m_dokument != nullptr && (m_deler->actions().contains(a) || fritt));
}

void Dokumentmeny::visMelding(const QString &tekst)
{
    QMessageBox::warning(this, QStringLiteral("Dokument"), tekst);
}

void Dokumentmeny::velgFarge(bool utheving)
{
    const QTextCharFormat na = m_redigering.currentCharFormat();
    const QColor start = utheving ? na.background().color() : na.foreground().color();
    // Opens at the current colour, or black when that colour is invalid; cancelling gives an
    // invalid colour and changes nothing.
    const QColor farge = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::black), this,
                                                utheving ? QStringLiteral("Uthevingsfarge") : QStringLiteral("Skriftfarge"));
    if (!farge.isValid())
        return;
    tegnformat([&](QTextCharFormat &f) {
        if (utheving)
            f.setBackground(farge);
        else
            f.setForeground(farge);
    });
}

void Dokumentmeny::avsnitt()
{
    QTextCursor c = m_redigering.textCursor();
    // The current block's format seeds the dialog, and accepted values are merged into every block
    // the cursor covers.
    Avsnittdialog dialog(Avsnittsformat::fra(c.blockFormat()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextBlockFormat f;
    dialog.format().bruk(f);
    c.mergeBlockFormat(f);
}

void Dokumentmeny::tabulatorer()
{
    QTextCursor c = m_redigering.textCursor();
    // The current block's tab stops seed the dialog; the result replaces the tab positions of the
    // covered blocks.
    Tabulatordialog dialog(c.blockFormat().tabPositions(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextBlockFormat f;
    f.setTabPositions(dialog.tabulatorer());
    c.mergeBlockFormat(f);
}

void Dokumentmeny::punktliste()
{
    QTextCursor c = m_redigering.textCursor();
    QTextListFormat start;
    // Starts from the current list's format, or a disc bullet when there is no list; an accepted
    // dialog restyles that list or starts a new one at the cursor.
    if (QTextList *l = c.currentList())
        start = l->format();
    else
        start.setStyle(QTextListFormat::ListDisc);
    Punktlistedialog dialog(start, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (QTextList *l = c.currentList())
        l->setFormat(dialog.format());
    else
        c.createList(dialog.format());
}

void Dokumentmeny::skrift()
{
    Skriftdialog dialog(m_redigering.currentCharFormat(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_redigering.mergeCurrentCharFormat(dialog.format());
}

void Dokumentmeny::kanter()
{
    QTextCursor c = m_redigering.textCursor();
    // Works only inside a table.
    if (!c.currentTable())
        return;
    using Side = Tabellredigering::Side;
    const std::array<Side, 4> sider = {Side::Venstre, Side::Hoyre, Side::Topp, Side::Bunn};
    std::array<double, 4> bredder {};
    // Widths in the order left, right, top, bottom, matching the order the dialog's bredder are
    // written back.
    for (int i = 0; i < 4; ++i)
        bredder[i] = Tabellredigering::kant(c, sider[i]);
    const QTextTableCell celle = c.currentTable()->cellAt(c);
    const QBrush bakgrunn = celle.format().background();
    // A cell with no brush is passed as an invalid colour.
    Kantdialog dialog(bredder, bakgrunn.style() == Qt::NoBrush ? QColor() : bakgrunn.color(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All four borders and the fill go in one undo step, and the border toggles are refreshed
    // afterwards.
    c.beginEditBlock();
    for (int i = 0; i < 4; ++i)
        Tabellredigering::settKant(c, sider[i], dialog.bredder()[i]);
    Tabellredigering::settSkygge(c, dialog.skygge());
    c.endEditBlock();
    oppdater();
}

void Dokumentmeny::settInnTabell()
{
    Tabelldialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextCursor c = m_redigering.textCursor();
    // The cursor moves only when the table was inserted.
    if (Tabellredigering::settInn(c, dialog.rader(), dialog.kolonner()))
        m_redigering.setTextCursor(c);
}

bool Dokumentmeny::settInnBilde(const QString &fil)
{
    QImageReader leser(fil);
    // Applies the orientation stored in the file, so photos come out upright.
    leser.setAutoTransform(true);
    const QImage bilde = leser.read();
    // An unreadable file shows a warning with the reader's reason and returns false.
    if (bilde.isNull()) {
        visMelding(QStringLiteral("Kunne ikke lese bildet %1: %2").arg(fil, leser.errorString()));
        return false;
    }
    QTextCursor c = m_redigering.textCursor();
    // Passes the text width less 20, or 0 when the document has no text width set.
    const double bredde = m_redigering.document()->textWidth() > 0 ? m_redigering.document()->textWidth() - 20 : 0;
    Bilde::settInn(c, bilde, bredde);
    m_redigering.setTextCursor(c);
    return true;
}

void Dokumentmeny::bildestorrelse()
{
    const std::optional<int> ved = Bilde::ved(m_redigering.textCursor());
    // Does nothing when the cursor is not at a picture; the dialog starts from the picture's
    // stored size.
    if (!ved)
        return;
    Bildestorrelsedialog dialog(Bilde::storrelse(*m_redigering.document(), *ved), this);
    if (dialog.exec() == QDialog::Accepted)
        Bilde::settStorrelse(*m_redigering.document(), *ved, dialog.storrelse());
}

void Dokumentmeny::settSideoppsett(const Sideoppsett &oppsett)
{
    // A missing or unchanged setup is ignored, so no change flag is set and no signal is sent.
    if (!m_dokument || m_dokument->sideoppsett() == oppsett)
        return;
    m_dokument->sideoppsett() = oppsett;
    // The page settings are stored with the text: the document is now changed.
    m_dokument->tekst().setModified(true);
    // The editor and the sideEndret listeners hear of the new setup only after it is stored.
    m_redigering.settSide(oppsett);
    emit sideEndret();
}

void Dokumentmeny::sideoppsett(int fane)
{
    if (!m_dokument)
        return;
    Sideoppsettdialog dialog(m_dokument->sideoppsett(), Sideoppsettdialog::Fane(fane), this);
    if (dialog.exec() == QDialog::Accepted)
        settSideoppsett(dialog.oppsett());
}

void Dokumentmeny::topptekstOppsett()
{
    if (!m_dokument)
        return;
    // Passes the current setup and whether the header and footer have any text.
    Topptekstdialog dialog(m_dokument->sideoppsett(), !m_dokument->topptekst().isEmpty(),
                           !m_dokument->bunntekst().isEmpty(), window());
    // Centred on the main window.
    dialog.adjustSize();
    dialog.move(window()->geometry().center() - dialog.rect().center());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the two distances come from the dialog; the rest of the setup is kept.
    Sideoppsett s = m_dokument->sideoppsett();
    s.topptekstAvstand = dialog.topptekstAvstand();
    s.bunntekstAvstand = dialog.bunntekstAvstand();
    // The header or footer is cleared by selecting its whole text and deleting it.
    if (dialog.fjernTopptekst()) {
        QTextCursor c(&m_dokument->topptekst());
        c.select(QTextCursor::Document);
        c.removeSelectedText();
    }
    if (dialog.fjernBunntekst()) {
        QTextCursor c(&m_dokument->bunntekst());
        c.select(QTextCursor::Document);
        c.removeSelectedText();
    }
    // Stores the distances. This returns without marking or signalling when the setup is
    // unchanged, even if a header or footer was cleared above.
    settSideoppsett(s);
}
