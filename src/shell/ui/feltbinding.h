#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Datasett;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Binds a form's editors to the fields of its dataset: what the user types
// goes into the dataset (which then is being edited, so save and undo come
// on), and a row shown, saved or undone refills the editors. Without a row
// the editors are empty and disabled.
class Feltbinding : public QObject
{
    Q_OBJECT

public:
    explicit Feltbinding(Datasett &datasett, QObject *parent = nullptr);

    // A line edit takes no more characters than its text column holds; a
    // memo has no limit.
    void bindTekst(QLineEdit *felt, const QString &kolonne);
    void bindMemo(QPlainTextEdit *felt, const QString &kolonne);
    void bindAvkryss(QCheckBox *boks, const QString &kolonne);

    // Fills every editor from the dataset.
    void visVerdier();
    // Read-only: text editors keep their text but take no input, boxes are
    // disabled, and whatever still reaches a bound editor is not written.
    void settSkrivebeskyttet(bool skrivebeskyttet);

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString kolonne;
    };
    void vis(const Binding &b);
    void visKolonne(const QString &kolonne);
    void endret(const QString &kolonne, const QVariant &verdi);

    Datasett &m_datasett;
    QList<Binding> m_bindinger;
    bool m_fyller = false;
    bool m_skrivebeskyttet = false;
};
