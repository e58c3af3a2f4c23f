/*
 * Drives the contact screens through a real main window over a test database. Each slot builds a
 * Skjermmiljo on a TestDatabase and seeds rows with plain SQL. It then opens a TskjHoved that is
 * given the contact screen registration, works the widgets, and checks both what the form shows
 * and what ends up in d_Kontakt and its related tables. The helpers in the anonymous namespace
 * wrap the window, insert contacts, read single columns back, type into line edits, and make and
 * sample test pictures. Dialog answers are set on the environment's message stub before the action
 * that asks, and its record of shown messages and errors is read afterwards, so "set answer,
 * trigger, inspect" is the order every confirming test keeps.
 */
#include "support/skjermmiljo.h"

#include "contacts/kontaktregister.h"
#include "contacts/ui/kontaktkommandoer.h"
#include "contacts/ui/kontaktskjermer.h"
#include "contacts/ui/tskjkontakt.h"
#include "contacts/ui/tskjkontaktvelger.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Owns the main window for one test and holds the environment only by reference, so the
// Skjermmiljo must outlive it. Every test here declares the environment before the Vindu, so the
// window is destroyed first.
struct Vindu
{
    // The window is built on the environment's session and handed registrerKontaktskjermer, which
    // is how its factory can hold the contact form and the contact list that the helpers below
    // fetch.
    explicit Vindu(Skjermmiljo &m) : miljo(m), hoved(std::make_unique<TskjHoved>(m.okt(), &registrerKontaktskjermer))
    {
        // The window is shown at once, so focus in skriv and visibility checks such as isHidden
        // and isVisibleTo act on a shown window.
        hoved->show();
    }
    Skjermmiljo &miljo;
    std::unique_ptr<TskjHoved> hoved;

    // Looks the contact form up by its registered name and casts it. The result is null when the
    // factory has no such screen or it is another type, so callers that dereference it first show
    // a contact with vis.
    TskjKontakt *skjema() const { return dynamic_cast<TskjKontakt *>(hoved->fabrikk().finnes(TskjKontakt::navn())); }
    // Fetches one of the main window's named actions, such as actNy, actLagre or actSlett. Only
    // ASCII literals are passed, so Latin-1 conversion is enough.
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    // Navigates with the link form "SKO:Id=<n>", so vis(42) asks for "SKO:Id=42". It reports true
    // only for the Vist result; any refusal or failure gives false.
    bool vis(int id) const
    {
        return hoved->navigator().VisSkjema(QStringLiteral("SKO:Id=") + QString::number(id)) == Skjemanavigator::Resultat::Vist;
    }
};

// Inserts an active contact with Land 1 straight through SQL, bypassing the screens, and returns
// the highest Id afterwards. That is the new row because each test owns its database and nothing
// else inserts in between. The person flag goes through SqlValue::logical rather than as a raw
// bool.
int nyKontakt(Skjermmiljo &m, const QString &fornavn, const QString &etternavn, bool person = true)
{
    m.kjor(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status, Land) VALUES (:f, :e, :p, 'Aktiv', 1)"),
           {{":f", fornavn}, {":e", etternavn}, {":p", SqlValue::logical(person)}});
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
}

// Reads one column of one contact. The column name is spliced in with arg while the id is bound.
// The raw QVariant is returned, so null checks (KontaktBilde after removal) and conversions are
// left to the caller.
QVariant kolonne(Skjermmiljo &m, int id, const QString &kolonne)
{
    // Column names come from the test itself.
    return m.verdi(QStringLiteral("SELECT %1 FROM d_Kontakt WHERE Id = :id").arg(kolonne), {{":id", id}});
}

// Replaces a line edit's text the way a user would: focus, select all, Backspace, then type key by
// key. editingFinished is emitted by hand because the typed keys contain no Return and focus never
// leaves. The form's reactions that the tests check right after skriv, such as the title, postal
// lookup and number message, follow that signal.
void skriv(QLineEdit *felt, const QString &tekst)
{
    felt->setFocus();
    felt->selectAll();
    // Backspace on the full selection empties the field even when it held text, so the new text
    // never appends to the old value.
    QTest::keyClick(felt, Qt::Key_Backspace);
    QTest::keyClicks(felt, tekst);
    emit felt->editingFinished();
}

// Writes a 20 by 20 solid-colour BMP named bilde.bmp into the given folder, creating the folder
// first. Every call uses the same file name, which gives bilder() two source pictures of one name
// in different folders.
QString lagBilde(const QString &mappe, const QColor &farge)
{
    QDir().mkpath(mappe);
    QImage bilde(20, 20, QImage::Format_RGB32);
    bilde.fill(farge);
    const QString sti = mappe + QStringLiteral("/bilde.bmp");
    bilde.save(sti, "BMP");
    return sti;
}

// Samples the centre pixel of the pixmap the form shows, (10,10) for a 20 by 20 picture. When
// nothing is shown it returns an invalid QColor, which compares unequal to the red and blue
// expected in bilder().
QColor vistFarge(TskjKontakt *s)
{
    const QPixmap p = s->bilde()->pixmap();
    if (p.isNull())
        return {};
    return p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

}

// Qt Test suite for the contact form. Each private slot is a test, a slot ending in _data feeds
// rows to the slot of the same name, and QTEST_MAIN runs them in declaration order.
class TestKontaktskjerm : public QObject
{
    Q_OBJECT

private slots:
    // "Ny kontakt", the person typed in and saved, "Slett kontakt" into the
    // recycle bin, and back when the marks are taken off - through the main
    // window's commands, on each engine.
    void nyRedigerSlett_data() { TestDatabase::addEngineRows(); }
    // Unlike the other tests, which build a SQLite TestDatabase by hand, this one takes t from
    // TILTAK_TEST_DATABASE, so it runs for each row the data function adds.
    void nyRedigerSlett()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        Vindu v(m);
        // vis(0) opens the contact screen before any contact exists, so actNy already belongs to
        // it and carries the contact tooltip.
        QVERIFY(v.vis(0));
        QVERIFY(v.handling("actNy")->isEnabled());
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Ny kontakt"));
        // actNy writes the row at once: its Id is read from the table straight after the trigger,
        // before anything is saved, and the form is already on it.
        v.handling("actNy")->trigger();
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
        QVERIFY(id > 0);
        TskjKontakt *s = v.skjema();
        QCOMPARE(s->gjeldendeId(), id);
        // A new contact shows "<Ny>" in the title until a name is typed. The title is rebuilt once
        // both name fields have been left.
        QCOMPARE(s->infoTittel(), QStringLiteral("Kontaktinformasjon for <Ny>"));
        QVERIFY(s->fodtFelt()->text().isEmpty());
        QCOMPARE(s->etikett(QStringLiteral("Etternavn"))->text(), QStringLiteral("Etternavn"));
        QVERIFY(s->aktivBoks()->isChecked());

        skriv(s->felt(QStringLiteral("Fornavn")), QStringLiteral("Kari"));
        skriv(s->felt(QStringLiteral("Etternavn")), QStringLiteral("Nordmann"));
        QCOMPARE(s->infoTittel(), QStringLiteral("Kontaktinformasjon for Kari Nordmann"));
        // The date is typed in dd.MM.yyyy form and later read back through SqlValue::toDate for
        // the comparison with a QDate.
        skriv(s->fodtFelt(), QStringLiteral("01.01.1990"));
        skriv(s->felt(QStringLiteral("PersonNr")), QStringLiteral("12345"));
        // The five digits set the sex without the user choosing it: 12345 gives Mann here, while
        // 12245 gives Kvinne in heltPersonNr. The field is marked red, yet saving stays enabled.
        QCOMPARE(s->kjonnValg()->currentText(), QStringLiteral("Mann"));
        QVERIFY(s->personNrRod());
        QVERIFY(v.handling("actLagre")->isEnabled());
        // Saving writes every typed field in one go; each is then read back from d_Kontakt, with
        // Kjonn stored as the letter M.
        v.handling("actLagre")->trigger();
        QCOMPARE(kolonne(m, id, QStringLiteral("Fornavn")).toString(), QStringLiteral("Kari"));
        QCOMPARE(kolonne(m, id, QStringLiteral("Etternavn")).toString(), QStringLiteral("Nordmann"));
        QCOMPARE(SqlValue::toDate(kolonne(m, id, QStringLiteral("Fodselsdato"))), QDate(1990, 1, 1));
        QCOMPARE(kolonne(m, id, QStringLiteral("PersonNr")).toString(), QStringLiteral("12345"));
        QCOMPARE(kolonne(m, id, QStringLiteral("Kjonn")).toString(), QStringLiteral("M"));

        // Found in the list by a part of the name in another letter case.
        auto *liste = dynamic_cast<TskjKontaktVelger *>(v.hoved->fabrikk().finnes(TskjKontaktVelger::navn()));
        QVERIFY(liste);
        // Upper-case text that matches only the middle of the surname; after SettFilterSQL applies
        // it, exactly this contact is found, so the search ignores case and matches inside the
        // name.
        liste->sokefelt()->setText(QStringLiteral("ORDMA"));
        liste->SettFilterSQL();
        QCOMPARE(liste->antall(), 1);
        QCOMPARE(liste->gjeldendeId(), id);

        // The yes is set before actSlett, so the confirmation goes through; the question shows the
        // name as surname, comma, first name.
        m.meldinger().svar(SvarJa);
        QVERIFY(v.handling("actSlett")->isEnabled());
        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette kontakten: Nordmann, Kari?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette kontakt"));
        // Deletion only marks the row: Deleted, DeletedBy, DeletedName and DeletedFrom are filled
        // while the row stays, which the restore step below depends on.
        QVERIFY(SqlValue::toLogical(kolonne(m, id, QStringLiteral("Deleted"))));
        QCOMPARE(kolonne(m, id, QStringLiteral("DeletedBy")).toString(), QStringLiteral("Ada Administrator"));
        QCOMPARE(kolonne(m, id, QStringLiteral("DeletedName")).toString(), QStringLiteral("Nordmann, Kari"));
        QCOMPARE(kolonne(m, id, QStringLiteral("DeletedFrom")).toString(), QStringLiteral("Kontakter"));
        // Gone from the list; the form follows the list to another row.
        QVERIFY(s->gjeldendeId() != id);
        liste->SettFilterSQL();
        QCOMPARE(liste->antall(), 0);
        // Opening the marked row by link may either fail or leave the form on another contact;
        // both outcomes are accepted.
        QVERIFY(!v.vis(id) || s->gjeldendeId() != id);

        // Restored by taking the marks off.
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Kontakt SET Deleted = NULL, DeletedBy = NULL, DeletedDate = NULL, "
                                      "DeletedName = NULL, DeletedFrom = NULL WHERE Id = :id"),
                       {{":id", id}}));
        QVERIFY(v.vis(id));
        QCOMPARE(s->gjeldendeId(), id);
        QCOMPARE(s->infoTittel(), QStringLiteral("Kontaktinformasjon for Kari Nordmann"));
        // Any error collected during the whole run fails the test, with all of them joined in the
        // failure text.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // The whole number in "Personnr.": a D-number fills the empty birth date
    // and the sex, is stored whole and is not red; a birth date it does not
    // encode is told; the 2032 rule leaves the sex as the user chose it.
    void heltPersonNr()
    {
        // SQLite only, built directly; isValid is checked first, so a database that cannot be
        // opened reports its own error instead of a later, vaguer failure.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The contact is inserted before the window exists, so vis(id) loads it fresh.
        const int id = nyKontakt(m, QStringLiteral("Amir"), QStringLiteral("Haddad"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        QLineEdit *nr = s->felt(QStringLiteral("PersonNr"));
        QVERIFY(s->fodtFelt()->text().isEmpty());

        // The whole number fills the birth date because the date field was still empty, sets the
        // sex to Mann, and leaves the field unmarked with no style sheet.
        skriv(nr, QStringLiteral("41019000158"));
        QCOMPARE(s->fodtFelt()->text(), QStringLiteral("01.01.1990"));
        QCOMPARE(s->kjonnValg()->currentText(), QStringLiteral("Mann"));
        QVERIFY(!s->personNrRod());
        QVERIFY(nr->styleSheet().isEmpty());
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
        // lagreEndringer saves the pending edits without going through the actLagre action; the
        // whole number, the filled date and M are then found in the row.
        v.hoved->lagreEndringer();
        QCOMPARE(kolonne(m, id, QStringLiteral("PersonNr")).toString(), QStringLiteral("41019000158"));
        QCOMPARE(SqlValue::toDate(kolonne(m, id, QStringLiteral("Fodselsdato"))), QDate(1990, 1, 1));
        QCOMPARE(kolonne(m, id, QStringLiteral("Kjonn")).toString(), QStringLiteral("M"));

        // Another birth date: red, told when the number is left, and kept.
        skriv(s->fodtFelt(), QStringLiteral("02.01.1990"));
        QVERIFY(s->personNrRod());
        skriv(nr, QStringLiteral("41019000158"));
        // Exactly one error is told, and the typed date is not overwritten by the one the number
        // carries.
        QCOMPARE(m.meldinger().feil(), QStringList {QStringLiteral("Fødselsdatoen stemmer ikke med personnummeret.")});
        QCOMPARE(s->fodtFelt()->text(), QStringLiteral("02.01.1990"));
        QVERIFY(s->personNrRod());

        // Numbers of the 2032 rule, whole or as five digits, are valid and
        // tell no sex: it stays "Mann" although the ninth digit is even.
        skriv(s->fodtFelt(), QStringLiteral("01.01.1990"));
        // With the date matching again, both the whole number and its last five digits are
        // accepted without red, and the sex chosen earlier is kept.
        skriv(nr, QStringLiteral("01019000180"));
        QVERIFY(!s->personNrRod());
        QCOMPARE(s->kjonnValg()->currentText(), QStringLiteral("Mann"));
        skriv(nr, QStringLiteral("00180"));
        QVERIFY(!s->personNrRod());
        QCOMPARE(s->kjonnValg()->currentText(), QStringLiteral("Mann"));
        // Five digits of today's rule still give it.
        skriv(nr, QStringLiteral("12245"));
        QCOMPARE(s->kjonnValg()->currentText(), QStringLiteral("Kvinne"));
        // The count stays at the single mismatch error from above, so none of these numbers added
        // another.
        QCOMPARE(m.meldinger().feil().size(), 1);
    }

    // A "no" deletes nothing.
    void slettNei()
    {
        // SvarNei makes the confirmation decline; afterwards neither the Deleted mark nor the
        // form's current row has changed.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyKontakt(m, QStringLiteral("Ola"), QStringLiteral("Hansen"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        m.meldinger().svar(SvarNei);
        v.handling("actSlett")->trigger();
        QVERIFY(!SqlValue::toLogical(kolonne(m, id, QStringLiteral("Deleted"))));
        QCOMPARE(v.skjema()->gjeldendeId(), id);
    }

    // "Registrert som personal" makes the participant after a yes; such a
    // contact cannot be deleted, and "Vis personal" checks the access.
    void personalKanIkkeSlettes()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // A single SKO rule with all four flags true; as the visPersonal check later shows,
        // nothing grants the participant module.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("SKO"), true, true, true, true)});
        const int id = nyKontakt(m, QStringLiteral("Per"), QStringLiteral("Ansatt"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        QVERIFY(s->personalBoks()->isEnabled());
        // Before any participant exists, the checkbox is usable and the show button is off.
        QVERIFY(!s->visPersonalKnapp()->isEnabled());

        // First a no: the click asks, the box goes back to unchecked, and Kontaktregister finds no
        // participant (0).
        m.meldinger().svar(SvarNei);
        s->personalBoks()->click();
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Opprett kontakt som personal?"));
        QVERIFY(!s->personalBoks()->isChecked());
        QCOMPARE(Kontaktregister::deltakerId(m.db(), id), 0);

        // Then a yes: a participant is created and linked to this contact, the box locks checked,
        // and the show button opens.
        m.meldinger().svar(SvarJa);
        s->personalBoks()->click();
        QVERIFY(s->deltakerId() > 0);
        QCOMPARE(Kontaktregister::deltakerId(m.db(), id), s->deltakerId());
        QVERIFY(s->personalBoks()->isChecked());
        QVERIFY(!s->personalBoks()->isEnabled());
        QVERIFY(s->visPersonalKnapp()->isEnabled());

        // No rule for the participant module: the participant is not shown.
        s->visPersonal();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Du har ikke tilgang til dette personalet!"));

        // The delete command is refused with the warning as the last message, even though a yes is
        // still set, and the row keeps no Deleted mark.
        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().viste().last().tekst,
                 QStringLiteral("Advarsel! Denne kontakten finnes i personale og kan derfor ikke slettes før den er fjernet som personal!"));
        QVERIFY(!SqlValue::toLogical(kolonne(m, id, QStringLiteral("Deleted"))));
    }

    // The "new" button's menu on the contact screens offers both kinds; each
    // makes its kind of contact and opens it. Another screen offers neither.
    void nyFraMeny_data()
    {
        // Each row gives the menu text to pick, the Person flag the new row must get, and the
        // label the surname field should then show.
        QTest::addColumn<QString>("valg");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("navnEtikett");
        QTest::newRow("person") << "Ny person" << true << "Etternavn";
        QTest::newRow("firma") << "Nytt firma" << false << "Firmanavn";
    }
    void nyFraMeny()
    {
        QFETCH(QString, valg);
        QFETCH(bool, person);
        QFETCH(QString, navnEtikett);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        const int fra = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        QVERIFY(v.vis(fra));
        // btnNy is the tool button for the new command; whether it has a menu depends on the
        // screen shown.
        auto *knapp = v.hoved->findChild<QToolButton *>(QStringLiteral("btnNy"));
        QVERIFY(knapp && knapp->menu());
        QMenu *meny = knapp->menu();
        // aboutToShow is emitted by hand, so whatever the screen adds to the menu at that moment
        // is in place before actions() is read, without opening a popup.
        emit meny->aboutToShow();
        QStringList tekster;
        QAction *valgt = nullptr;
        for (QAction *a : meny->actions()) {
            tekster << a->text();
            if (a->text() == valg)
                valgt = a;
        }
        // Both entries in this order; valgt would stay null if the row's text were missing, but
        // this comparison fails first.
        QCOMPARE(tekster, (QStringList {QStringLiteral("Ny person"), QStringLiteral("Nytt firma")}));
        valgt->trigger();

        // The new row is found as the highest Id above the seeded one; its surname holds the
        // "<Ny>" placeholder, compared after trimming.
        const int id = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
        QVERIFY(id > fra);
        QCOMPARE(SqlValue::toLogical(kolonne(m, id, QStringLiteral("Person"))), person);
        QCOMPARE(kolonne(m, id, QStringLiteral("Etternavn")).toString().trimmed(), QStringLiteral("<Ny>"));
        TskjKontakt *s = v.skjema();
        QCOMPARE(s->gjeldendeId(), id);
        QCOMPARE(s->etikett(QStringLiteral("Etternavn"))->text(), navnEtikett);

        // The contact groups have no kinds to offer: the arrow goes.
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("VKG")), Skjemanavigator::Resultat::Vist);
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Ny kontaktgruppe"));
        QVERIFY(!knapp->menu());
    }

    // "Nytt firma" opens with the organisation's labels; its number is never coloured.
    void nyttFirma()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        // Kontaktkommandoer::nyKontakt with false makes an organisation directly from the window's
        // context and opens it on the form, with no menu involved.
        const int id = Kontaktkommandoer::nyKontakt(v.hoved->kontekst(), false);
        QVERIFY(id > 0);
        TskjKontakt *s = v.skjema();
        QVERIFY(s);
        QCOMPARE(s->gjeldendeId(), id);
        QCOMPARE(s->etikett(QStringLiteral("Etternavn"))->text(), QStringLiteral("Firmanavn"));
        QCOMPARE(s->etikett(QStringLiteral("PersonNr"))->text(), QStringLiteral("Org.nummer"));
        QCOMPARE(s->etikett(QStringLiteral("Fodselsdato"))->text(), QStringLiteral("Opprettet"));
        // For an organisation the relations tab reads Personer and the type button reads Firma;
        // first name and sex are disabled.
        QCOMPARE(s->sider()->tabText(TskjKontakt::Relasjoner), QStringLiteral("Personer"));
        QCOMPARE(s->kontakttypeKnapp()->text(), QStringLiteral("Firma"));
        QVERIFY(!s->felt(QStringLiteral("Fornavn"))->isEnabled());
        QVERIFY(!s->kjonnValg()->isEnabled());
        // A three-digit number is never coloured for an organisation: no red mark and no style
        // sheet.
        skriv(s->felt(QStringLiteral("PersonNr")), QStringLiteral("123"));
        QVERIFY(!s->personNrRod());
        QVERIFY(s->felt(QStringLiteral("PersonNr"))->styleSheet().isEmpty());

        // Back to a person, after a yes.
        v.hoved->lagreEndringer();
        // The change of kind asks for confirmation. After the yes, the Person flag is written at
        // once and the person labels and first name return. The same "123" is now marked red with
        // a style sheet, being checked as a person's number.
        m.meldinger().svar(SvarJa);
        s->endreKontakttype(true);
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Endre kontakttype"));
        QVERIFY(SqlValue::toLogical(kolonne(m, id, QStringLiteral("Person"))));
        QCOMPARE(s->etikett(QStringLiteral("Etternavn"))->text(), QStringLiteral("Etternavn"));
        QVERIFY(s->felt(QStringLiteral("Fornavn"))->isEnabled());
        QVERIFY(s->personNrRod());
        QCOMPARE(s->felt(QStringLiteral("PersonNr"))->styleSheet().isEmpty(), false);
    }

    // Postal codes: one place is stored at once, several keep the stored
    // code and are offered, an unknown code is stored as typed.
    void postnummer()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Post"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();

        // A code with a single place is stored at once without a save, and the field shows the
        // code and the place together.
        skriv(s->postNrFelt(), QStringLiteral("5003"));
        QCOMPARE(kolonne(m, id, QStringLiteral("PostNr")).toString(), QStringLiteral("5003"));
        QCOMPARE(s->postNrFelt()->text(), QStringLiteral("5003 BERGEN"));
        QVERIFY(s->poststedValg()->isHidden());

        // "015" fits several codes, so the stored 5003 stays and the hidden choice list appears.
        // Picking the entry whose data is 0150 stores that code and shows its place.
        skriv(s->postNrFelt(), QStringLiteral("015"));
        QCOMPARE(kolonne(m, id, QStringLiteral("PostNr")).toString(), QStringLiteral("5003"));
        QVERIFY(!s->poststedValg()->isHidden());
        QVERIFY(s->poststedValg()->count() >= 2);
        const int oslo = s->poststedValg()->findData(QStringLiteral("0150"));
        QVERIFY(oslo >= 0);
        s->velgPoststed(oslo);
        QCOMPARE(kolonne(m, id, QStringLiteral("PostNr")).toString(), QStringLiteral("0150"));
        QCOMPARE(s->postNrFelt()->text(), QStringLiteral("0150 OSLO"));

        // A code with no place is still stored as typed and shown with "<Ukjent>" in place of a
        // name.
        skriv(s->postNrFelt(), QStringLiteral("9998"));
        QCOMPARE(kolonne(m, id, QStringLiteral("PostNr")).toString(), QStringLiteral("9998"));
        QCOMPARE(s->postNrFelt()->text(), QStringLiteral("9998 <Ukjent>"));
    }

    // Two people choose pictures of the same name: each keeps its own. A
    // copy that fails is told and stores nothing.
    void bilder()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        QTemporaryDir mapper;
        // Bildemappe points into the temporary folder and ends with a slash, because file names
        // are appended straight to it, as the final file check does.
        m.prog().Bildemappe = mapper.filePath(QStringLiteral("Bilder")) + QLatin1Char('/');
        const QString rod = lagBilde(mapper.filePath(QStringLiteral("a")), Qt::red);
        const QString bla = lagBilde(mapper.filePath(QStringLiteral("b")), Qt::blue);
        const int kari = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Rød"));
        const int ola = nyKontakt(m, QStringLiteral("Ola"), QStringLiteral("Blå"));
        Vindu v(m);
        QVERIFY(v.vis(kari));
        TskjKontakt *s = v.skjema();
        QVERIFY(s->bilde()->text().contains(QStringLiteral("legge til bilde")));
        // The picker callback returns the red picture's path instead of opening a dialog.
        // leggTilBilde then stores only the file name, bilde.bmp, and the form shows red.
        s->settBildevelger([&] { return rod; });
        s->leggTilBilde();
        QCOMPARE(kolonne(m, kari, QStringLiteral("KontaktBilde")).toString(), QStringLiteral("bilde.bmp"));
        QCOMPARE(vistFarge(s), QColor(Qt::red));

        QVERIFY(v.vis(ola));
        QVERIFY(s->bilde()->pixmap().isNull());
        // The blue source has the same name, so its copy becomes "bilde (2).bmp" and the first
        // contact keeps its own file; going back to that contact shows red again.
        QVERIFY(s->leggTilBildeFra(bla));
        QCOMPARE(kolonne(m, ola, QStringLiteral("KontaktBilde")).toString(), QStringLiteral("bilde (2).bmp"));
        QCOMPARE(vistFarge(s), QColor(Qt::blue));
        QVERIFY(v.vis(kari));
        QCOMPARE(vistFarge(s), QColor(Qt::red));

        // A missing source returns false and records an error starting with the update failure
        // text; the stored name stays bilde.bmp.
        QVERIFY(!s->leggTilBildeFra(mapper.filePath(QStringLiteral("finnes-ikke.bmp"))));
        QVERIFY(m.meldinger().feil().last().startsWith(QStringLiteral("Feil under oppdatering av kontaktbilde!")));
        QCOMPARE(kolonne(m, kari, QStringLiteral("KontaktBilde")).toString(), QStringLiteral("bilde.bmp"));

        // Removing the picture sets the column to null and clears the display, but the copied file
        // stays in Bildemappe.
        s->fjernBilde();
        QVERIFY(kolonne(m, kari, QStringLiteral("KontaktBilde")).isNull());
        QVERIFY(s->bilde()->pixmap().isNull());
        QVERIFY(QFile::exists(m.prog().Bildemappe + QStringLiteral("bilde.bmp")));
    }

    // The groups page: a group is chosen before a row is written, only live
    // memberships are listed, and "Fjern gruppe" puts one in the recycle bin.
    void grupper()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        m.kjor(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES ('Julekort')"));
        const int jul = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Grupper")).toInt();
        m.kjor(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES ('Styret')"));
        const int styret = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Grupper")).toInt();
        // A deleted membership in Styret is seeded, so the page must show nothing even though the
        // table already holds one row.
        m.kjor(QStringLiteral("INSERT INTO d_KontaktGruppe (KontaktId, GruppeId, Deleted) VALUES (:k, :g, TRUE)"),
               {{":k", id}, {":g", styret}});
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        s->sider()->setCurrentIndex(TskjKontakt::Grupper);
        QCOMPARE(s->grupper().rowCount(), 0);
        QVERIFY(s->gruppenett()->viserTomTekst());
        // With no group chosen the add button is off, and calling leggTilGruppe directly still
        // writes nothing: the count stays at the seeded row.
        QVERIFY(!s->leggTilGruppeKnapp()->isEnabled());
        s->leggTilGruppe();
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_KontaktGruppe")).toInt(), 1);

        // Choosing Julekort by its id enables the button; the click writes a live row (Deleted
        // null) and lists the group by name.
        s->gruppeValg()->setCurrentIndex(s->gruppeValg()->findData(jul));
        QVERIFY(s->leggTilGruppeKnapp()->isEnabled());
        QTest::mouseClick(s->leggTilGruppeKnapp(), Qt::LeftButton);
        QCOMPARE(s->grupper().rowCount(), 1);
        QCOMPARE(s->grupper().index(0, 0).data().toString(), QStringLiteral("Julekort"));
        QCOMPARE(m.verdi(QStringLiteral("SELECT GruppeId FROM d_KontaktGruppe WHERE KontaktId = :k AND Deleted IS NULL"),
                         {{":k", id}}).toInt(),
                 jul);

        // With the yes set first, removal marks the row deleted, with DeletedFrom naming the
        // group, and the page empties.
        m.meldinger().svar(SvarJa);
        QTest::mouseClick(s->fjernGruppeKnapp(), Qt::LeftButton);
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du fjerne kontakten fra denne gruppen?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Fjerne gruppetilknytning"));
        QCOMPARE(s->grupper().rowCount(), 0);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_KontaktGruppe WHERE GruppeId = :g AND Deleted = TRUE"),
                         {{":g", jul}}).toInt(),
                 1);
        QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedFrom FROM d_KontaktGruppe WHERE GruppeId = :g"), {{":g", jul}}).toString(),
                 QStringLiteral("Medlem i gruppen Julekort"));
    }

    // Relations: added as "< ny >", edited in place and saved, removed into the recycle bin.
    void relasjoner()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        s->sider()->setCurrentIndex(TskjKontakt::Relasjoner);
        QVERIFY(s->relasjonsnett()->viserTomTekst());
        // Adding a person makes a placeholder row "< ny >". The role is set straight through the
        // model's setData on column 1, which enables actLagre. Saving stores it as Rolle with
        // KontaktTilId pointing at the shown contact.
        QTest::mouseClick(s->leggTilPersonKnapp(), Qt::LeftButton);
        QCOMPARE(s->relasjoner().rowCount(), 1);
        QCOMPARE(s->relasjoner().index(0, 0).data().toString(), QStringLiteral("< ny >"));
        QVERIFY(s->relasjoner().setData(s->relasjoner().index(0, 1), QStringLiteral("Fastlege")));
        QVERIFY(v.handling("actLagre")->isEnabled());
        v.handling("actLagre")->trigger();
        QCOMPARE(m.verdi(QStringLiteral("SELECT Rolle FROM d_KontaktRelasjon WHERE KontaktTilId = :k"), {{":k", id}}).toString(),
                 QStringLiteral("Fastlege"));

        // The row is made current first so the remove button acts on it; removal empties the page
        // and marks the relation deleted, with DeletedFrom naming the contact.
        s->relasjonsnett()->setCurrentIndex(s->relasjoner().index(0, 0));
        QTest::mouseClick(s->fjernPersonKnapp(), Qt::LeftButton);
        QCOMPARE(s->relasjoner().rowCount(), 0);
        QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedFrom FROM d_KontaktRelasjon WHERE KontaktTilId = :k AND Deleted = TRUE"),
                         {{":k", id}}).toString(),
                 QStringLiteral("Kontaktrelasjon på Nordmann, Kari"));
    }

    // Without the edit right nothing can be changed.
    void bareLesetilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // One SKO rule with only its first flag true: the form opens, but the editing controls and
        // the new and delete commands are all off.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("SKO"), true)});
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        QVERIFY(s->felt(QStringLiteral("Etternavn"))->isReadOnly());
        QVERIFY(!s->aktivBoks()->isEnabled());
        QVERIFY(!s->personalBoks()->isEnabled());
        QVERIFY(!s->kontakttypeKnapp()->isEnabled());
        QVERIFY(!s->landValg()->isEnabled());
        QVERIFY(!s->leggTilPersonKnapp()->isEnabled());
        QVERIFY(!s->leggTilGruppeKnapp()->isEnabled());
        QVERIFY(!v.handling("actNy")->isEnabled());
        QVERIFY(!v.handling("actSlett")->isEnabled());
        // Typed keys leave no edited dataset, and byttAktiv called directly keeps Status at Aktiv,
        // so the guard holds even past the disabled widgets.
        QTest::keyClicks(s->felt(QStringLiteral("Etternavn")), QStringLiteral("x"));
        QVERIFY(!v.hoved->sporer().redigertDatasett());
        s->byttAktiv();
        QCOMPARE(kolonne(m, id, QStringLiteral("Status")).toString(), QStringLiteral("Aktiv"));
    }

    // A contact opened by a link (its code and id, as other screens and
    // bookmarks open it) is judged by its own owner: the user's own may be
    // changed, another's only seen, and one whose owner the rules refuse is
    // not shown at all.
    void eierenAvgjorRettighetene_data()
    {
        QTest::addColumn<int>("eier");
        QTest::addColumn<bool>("vises");
        QTest::addColumn<bool>("kanEndres");
        // Owner ids per row: 1 for the user's own, 99 for another's, and 98, which matches the
        // refusing rule in the test.
        QTest::newRow("egen") << 1 << true << true;
        QTest::newRow("annens") << 99 << true << false;
        QTest::newRow("nektet eier") << 98 << false << false;
    }
    void eierenAvgjorRettighetene()
    {
        QFETCH(int, eier);
        QFETCH(bool, vises);
        QFETCH(bool, kanEndres);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // Three SKO rules: a full one with Eier -2, a refusing one with Eier 98, and a view-only
        // one with no owner set. The rows expect owner 1 editable, 99 only viewed and 98 refused.
        TTilgang egne = Skjermmiljo::regel(QStringLiteral("SKO"), true, true, true, true);
        egne.Eier = -2;
        TTilgang nektet = Skjermmiljo::regel(QStringLiteral("SKO"), false);
        nektet.Eier = 98;
        Skjermmiljo m(t, {egne, nektet, Skjermmiljo::regel(QStringLiteral("SKO"), true)});
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        // The owner is written before the window opens, so the first load already sees it.
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Kontakt SET EierId = :e WHERE Id = :id"), {{":e", eier}, {":id", id}}));
        Vindu v(m);

        QCOMPARE(v.vis(id), vises);
        TskjKontakt *s = v.skjema();
        // When refused, exactly one access error is told, and the form is absent, hidden or on
        // another contact.
        if (!vises) {
            QCOMPARE(m.meldinger().feil(), QStringList({QStringLiteral("Du har ikke tilgang til denne posten.")}));
            QVERIFY(!s || !s->isVisibleTo(v.hoved.get()) || s->gjeldendeId() != id);
            return;
        }
        QCOMPARE(s->gjeldendeId(), id);
        // Where the contact is shown, the read-only field, the delete command and whether typing
        // creates an edited dataset all follow kanEndres together.
        QCOMPARE(s->felt(QStringLiteral("Etternavn"))->isReadOnly(), !kanEndres);
        QCOMPARE(v.handling("actSlett")->isEnabled(), kanEndres);
        QTest::keyClicks(s->felt(QStringLiteral("Etternavn")), QStringLiteral("x"));
        QCOMPARE(v.hoved->sporer().redigertDatasett() != nullptr, kanEndres);
    }

    // "Aktiv kontakt" stores the status at once.
    void aktivKontakt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjKontakt *s = v.skjema();
        QVERIFY(s->aktivBoks()->isChecked());
        // Each click on the checkbox writes Status at once, Passiv then Aktiv again, with no save
        // step in between.
        s->aktivBoks()->click();
        QCOMPARE(kolonne(m, id, QStringLiteral("Status")).toString(), QStringLiteral("Passiv"));
        QVERIFY(!s->aktivBoks()->isChecked());
        s->aktivBoks()->click();
        QCOMPARE(kolonne(m, id, QStringLiteral("Status")).toString(), QStringLiteral("Aktiv"));
    }
};

// Creates the application and runs every test slot; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestKontaktskjerm)
#include "tst_kontaktskjerm.moc"
