#pragma once

#include <QWidget>

class Datasett;
class Feltbinding;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class SkjermKontekst;

// The page "Diverse " of the company screen: the company's style set and
// standard font (each saved and in effect at once), the outgoing mail
// settings (copied into the user's record when left; the password sealed,
// never shown, an empty field keeping it), and the automatic logout and
// emptying of the recycle bin.
class Diverseside : public QWidget
{
    Q_OBJECT

public:
    Diverseside(SkjermKontekst &kontekst, Datasett &bedrift, Feltbinding &binding, QWidget *parent = nullptr);

    QComboBox *stilsettValg() const { return m_stilsett; }
    QFontComboBox *skriftValg() const { return m_skrift; }
    QComboBox *storrelseValg() const { return m_storrelse; }
    QLineEdit *epostPassordFelt() const { return m_epostPassord; }
    QCheckBox *inaktivBoks() const { return m_inaktiv; }
    QSpinBox *minuttFelt() const { return m_minutt; }
    QSpinBox *dagerFelt() const { return m_dager; }

    // Re-reads the style sets offered.
    void lesStilsett();
    // Fills the controls the binding does not from the row.
    void vis();

    void velgStilsett(int indeks);
    void velgSkrift();
    void velgStorrelse();
    // The mail password field was left.
    void epostPassordSkrevet();

private:
    void epostTilBruker();
    bool lagre();

    SkjermKontekst &m_kontekst;
    Datasett &m_bedrift;
    bool m_fyller = false;
    QComboBox *m_stilsett = nullptr;
    QFontComboBox *m_skrift = nullptr;
    QComboBox *m_storrelse = nullptr;
    QLineEdit *m_epostPassord = nullptr;
    QCheckBox *m_inaktiv = nullptr;
    QSpinBox *m_minutt = nullptr;
    QCheckBox *m_soppel = nullptr;
    QSpinBox *m_dager = nullptr;
};
