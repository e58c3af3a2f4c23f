/*
 * Checks that the evaluation screens show an existing evaluation field, with its category and
 * question, while every edit control stays disabled. Direct inserts give a SQLite test database
 * one field, one category and one question. The main window opens the "VEV" list module, and its
 * navigator then shows the setup form for the code "SEV:Id=7". Each check reads a widget that the
 * window's screen factory finds by that screen's name.
 */
#include "support/skjermmiljo.h"

#include "setup/evalueringsoppsett.h"
#include "setup/ui/evalueringsskjermer.h"
#include "setup/ui/tskjevalueringoppsett.h"
#include "setup/ui/tskjevalueringvelger.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

class TestEvaluering : public QObject
{
    Q_OBJECT

private slots:
    // The list shows an older database's evaluations; a row opens its setup,
    // which lists the categories and questions and offers nothing to change,
    // even to a user with every right.
    void visesUtenEndring()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The inserts chain by id: question 1 belongs to category 1, category 1 belongs to field
        // 7, and 7 is the id the form is opened with.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Eval_Felt (Id, Navn) VALUES (7, 'Kartlegging')")));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Eval_Kategori (Id, Eval_FeltId, Navn) VALUES (1, 7, 'Arbeidsevne')")));
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Eval_Sporsmal (Id, Eval_KategoriId, Sporsmal) VALUES (1, 1, 'Presis')")));

        TskjHoved hoved(m.okt(), &registrerEvalueringsskjermer);
        hoved.show();
        hoved.apneModul(QStringLiteral("VEV"));
        auto *liste = dynamic_cast<TskjEvalueringVelger *>(hoved.fabrikk().finnes(TskjEvalueringVelger::navn()));
        QVERIFY(liste);
        QCOMPARE(liste->antall(), 1);
        // The one column shown is the name, headed "Evalueringer".
        const QAbstractItemModel *listemodell = liste->liste()->model();
        // Builds "header=value" for each visible column of the first row, so hidden columns drop
        // out and a one-entry list proves exactly one visible column.
        QStringList viste;
        for (int k = 0; k < listemodell->columnCount(); ++k)
            if (!liste->liste()->isColumnHidden(k))
                viste << listemodell->headerData(k, Qt::Horizontal).toString() + QLatin1Char('=')
                             + listemodell->index(0, k).data().toString().trimmed();
        QCOMPARE(viste, QStringList {QStringLiteral("Evalueringer=Kartlegging")});
        QCOMPARE(hoved.navigator().VisSkjema(QStringLiteral("SEV:Id=7")), Skjemanavigator::Resultat::Vist);
        auto *skjema = dynamic_cast<TskjEvalueringOppsett *>(hoved.fabrikk().finnes(TskjEvalueringOppsett::navn()));
        QVERIFY(skjema);
        // Column 1 of the form's grid holds the question text, and one row matches the one
        // inserted question.
        QCOMPARE(skjema->rutenett()->model()->rowCount(), 1);
        QCOMPARE(skjema->rutenett()->model()->index(0, 1).data().toString(), QStringLiteral("Presis"));
        QCOMPARE(skjema->knapper().size(), 4);
        // Each of the four buttons must be disabled and carry the same tooltip text that
        // Evalueringsoppsett supplies.
        for (const QPushButton *k : skjema->knapper()) {
            QVERIFY2(!k->isEnabled(), qPrintable(k->text()));
            QCOMPARE(k->toolTip(), Evalueringsoppsett::ikkeTilgjengelig());
        }
        QVERIFY(!hoved.handling(QStringLiteral("actNy"))->isEnabled());
        QVERIFY(!hoved.handling(QStringLiteral("actSlett"))->isEnabled());
    }
};

QTEST_MAIN(TestEvaluering)
#include "tst_evaluering.moc"
