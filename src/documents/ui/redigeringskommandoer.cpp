/*
 * A tool bar of actions and two combo boxes wired to one Dokumentredigering. Commands go from the
 * actions to the editor's own slots, to merged character formats, or to block and list formats.
 * State comes back through the editor's format, caret and undo signals into visFormat and
 * oppdater, which set checks, list contents and enablement. m_folger stops the font list from
 * applying a font while visFormat fills it in, and stops visFormat from resetting the size while
 * settStorrelse applies one.
 */
#include "redigeringskommandoer.h"

#include "dokumentredigering.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QIcon>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

Redigeringskommandoer::Redigeringskommandoer(Dokumentredigering &redigering, QWidget *parent)
    : QToolBar(parent), m_redigering(redigering)
{
    setObjectName(QStringLiteral("tbRedigering"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The edit actions pass false so they stay out of m_formaterer, and oppdater enables them by
    // their own rules.
    m_angre = lag(QStringLiteral("Angre"), QStringLiteral("edit-undo"), false);
    m_gjenta = lag(QStringLiteral("Gjenta"), QStringLiteral("edit-redo"), false);
    m_klipp = lag(QStringLiteral("Klipp ut"), QStringLiteral("edit-cut"), false);
    QAction *kopier = lag(QStringLiteral("Kopier"), QStringLiteral("edit-copy"), false);
    m_lim = lag(QStringLiteral("Lim inn"), QStringLiteral("edit-paste"), false);
    QAction *velgAlt = lag(QStringLiteral("Velg alt"), QStringLiteral("edit-select-all"), false);
    addSeparator();
    m_skrift = new QFontComboBox(this);
    m_skrift->setObjectName(QStringLiteral("cbSkrift"));
    m_skrift->setEditable(false);
    addWidget(m_skrift);
    m_storrelse = new QComboBox(this);
    m_storrelse->setObjectName(QStringLiteral("cbSkriftstorrelse"));
    m_storrelse->setEditable(true);
    m_storrelse->setInsertPolicy(QComboBox::NoInsert);
    // The list offers fixed sizes from 6 to 72; other sizes can be typed.
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_storrelse->addItem(QString::number(s));
    m_storrelse->setCurrentText(QStringLiteral("10"));
    // Typing takes digits and "." only.
    m_storrelse->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_storrelse));
    addWidget(m_storrelse);
    addSeparator();
    m_fet = lag(QStringLiteral("Fet"), QStringLiteral("format-text-bold"), true);
    m_kursiv = lag(QStringLiteral("Kursiv"), QStringLiteral("format-text-italic"), true);
    m_understreket = lag(QStringLiteral("Understreket"), QStringLiteral("format-text-underline"), true);
    addSeparator();
    m_venstre = lag(QStringLiteral("Venstrejustert"), QStringLiteral("format-justify-left"), true);
    m_sentrert = lag(QStringLiteral("Sentrert"), QStringLiteral("format-justify-center"), true);
    m_hoyre = lag(QStringLiteral("Høyrejustert"), QStringLiteral("format-justify-right"), true);
    addSeparator();
    QAction *punkt = lag(QStringLiteral("Punktliste"), QStringLiteral("format-list-unordered"), true);
    QAction *nummer = lag(QStringLiteral("Nummerliste"), QStringLiteral("format-list-ordered"), true);
    QAction *minsk = lag(QStringLiteral("Minsk innrykk"), QStringLiteral("format-indent-less"), true);
    QAction *ok = lag(QStringLiteral("Øk innrykk"), QStringLiteral("format-indent-more"), true);
    // These buttons are checkable so visFormat can show the caret's state, and triggered(bool)
    // passes the new state.
    for (QAction *a : {m_fet, m_kursiv, m_understreket, m_venstre, m_sentrert, m_hoyre})
        a->setCheckable(true);

    connect(m_angre, &QAction::triggered, &m_redigering, &QTextEdit::undo);
    connect(m_gjenta, &QAction::triggered, &m_redigering, &QTextEdit::redo);
    connect(m_klipp, &QAction::triggered, &m_redigering, &QTextEdit::cut);
    connect(kopier, &QAction::triggered, &m_redigering, &QTextEdit::copy);
    connect(m_lim, &QAction::triggered, &m_redigering, &QTextEdit::paste);
    connect(velgAlt, &QAction::triggered, &m_redigering, &QTextEdit::selectAll);
    // Each character button merges a format that sets one property only, so the other properties
    // at the caret or selection are kept.
    connect(m_fet, &QAction::triggered, this, [this](bool pa) {
        QTextCharFormat f;
        f.setFontWeight(pa ? QFont::Bold : QFont::Normal);
        m_redigering.mergeCurrentCharFormat(f);
    });
    connect(m_kursiv, &QAction::triggered, this, [this](bool pa) {
        QTextCharFormat f;
        f.setFontItalic(pa);
        m_redigering.mergeCurrentCharFormat(f);
    });
    connect(m_understreket, &QAction::triggered, this, [this](bool pa) {
        QTextCharFormat f;
        f.setFontUnderline(pa);
        m_redigering.mergeCurrentCharFormat(f);
    });
    // Left and right carry AlignAbsolute so they keep their meaning in right-to-left text.
    connect(m_venstre, &QAction::triggered, this, [this] { m_redigering.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(m_sentrert, &QAction::triggered, this, [this] { m_redigering.setAlignment(Qt::AlignHCenter); });
    connect(m_hoyre, &QAction::triggered, this, [this] { m_redigering.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(punkt, &QAction::triggered, this, [this] { liste(QTextListFormat::ListDisc); });
    connect(nummer, &QAction::triggered, this, [this] { liste(QTextListFormat::ListDecimal); });
    connect(minsk, &QAction::triggered, this, [this] { innrykk(-1); });
    connect(ok, &QAction::triggered, this, [this] { innrykk(1); });

    connect(m_skrift, &QFontComboBox::currentFontChanged, this, [this](const QFont &skrift) {
        // Skipped while visFormat is setting the list from the caret, so following the caret never
        // writes a font back.
        if (m_folger)
            return;
        QTextCharFormat f;
        f.setFontFamilies({skrift.family()});
        m_redigering.mergeCurrentCharFormat(f);
    });
    // The size applies when an item is picked or Return is pressed in the field; typing alone
    // changes nothing.
    connect(m_storrelse, &QComboBox::activated, this, [this] { settStorrelse(); });
    connect(m_storrelse->lineEdit(), &QLineEdit::returnPressed, this, [this] { settStorrelse(); });
    // Format, caret and undo changes in the editor feed back into the buttons.
    connect(&m_redigering, &QTextEdit::currentCharFormatChanged, this, [this] { visFormat(); });
    connect(&m_redigering, &QTextEdit::cursorPositionChanged, this, [this] { visFormat(); });
    connect(&m_redigering, &QTextEdit::undoAvailable, this, [this] { oppdater(); });
    connect(&m_redigering, &QTextEdit::redoAvailable, this, [this] { oppdater(); });
    // Sets the starting enablement and the display of the caret's format.
    oppdater();
}

QAction *Redigeringskommandoer::lag(const QString &tekst, const QString &ikon, bool formaterer)
{
    // The theme icon may be missing; the text-only button style shows the caption either way.
    QAction *a = addAction(QIcon::fromTheme(ikon), tekst);
    a->setToolTip(tekst);
    if (formaterer)
        m_formaterer.append(a);
    return a;
}

QAction *Redigeringskommandoer::kommando(const QString &tekst) const
{
    // Only the tool bar's own actions are searched, by exact caption; the first match wins.
    for (QAction *a : actions())
        if (a->text() == tekst)
            return a;
    return nullptr;
}

void Redigeringskommandoer::oppdater()
{
    // Cut and paste need writable text, and formatting also needs unprotected text; Kopier and
    // Velg alt are never disabled.
    const bool skrivbar = !m_redigering.isReadOnly();
    const bool fritt = skrivbar && !m_redigering.beskyttet();
    for (QAction *a : m_formaterer)
        a->setEnabled(fritt);
    m_skrift->setEnabled(fritt);
    m_storrelse->setEnabled(fritt);
    m_klipp->setEnabled(skrivbar);
    m_lim->setEnabled(skrivbar);
    // A form's fields take no undo: the editor refuses it there too.
    m_angre->setEnabled(fritt && m_redigering.document()->isUndoAvailable());
    m_gjenta->setEnabled(fritt && m_redigering.document()->isRedoAvailable());
    visFormat();
}

double Redigeringskommandoer::storrelse(const QString &tekst)
{
    bool ok = false;
    // Surrounding spaces are ignored; anything that is not a positive number, such as "", "0" or
    // "1.2.3", gives 10.
    const double verdi = tekst.trimmed().toDouble(&ok);
    return ok && verdi > 0 ? verdi : 10.0;
}

void Redigeringskommandoer::settStorrelse()
{
    const double verdi = storrelse(m_storrelse->currentText());
    QTextCharFormat f;
    f.setFontPointSize(verdi);
    // The list keeps what was applied until the caret moves.
    m_folger = true;
    m_redigering.mergeCurrentCharFormat(f);
    m_folger = false;
    // The field is rewritten with the number applied, so " 12.50" becomes "12.5" and an empty
    // field becomes "10".
    m_storrelse->setCurrentText(QString::number(verdi));
}

void Redigeringskommandoer::visFormat()
{
    // A re-entry guard, so a change made here or by settStorrelse does not loop back into this
    // method.
    if (m_folger)
        return;
    const QTextCharFormat f = m_redigering.currentCharFormat();
    m_folger = true;
    const QStringList familier = f.fontFamilies().toStringList();
    // A format with no family of its own shows the document's default font.
    m_skrift->setCurrentFont(QFont(familier.isEmpty() ? m_redigering.document()->defaultFont().family() : familier.first()));
    const double punkt = f.fontPointSize() > 0 ? f.fontPointSize() : m_redigering.document()->defaultFont().pointSizeF();
    // The size is rounded for display (11.5 shows as 12) and left alone while the user is typing
    // in the field.
    if (!m_storrelse->lineEdit()->hasFocus())
        m_storrelse->setCurrentText(QString::number(qRound(punkt)));
    // The flag is cleared before the buttons are checked, since setChecked does not emit triggered
    // and so applies no format.
    m_folger = false;
    m_fet->setChecked(f.fontWeight() >= QFont::Bold);
    m_kursiv->setChecked(f.fontItalic());
    m_understreket->setChecked(f.fontUnderline());
    // Only the horizontal bits count; Venstrejustert is checked for anything neither centred nor
    // right, justified text included.
    const Qt::Alignment justering = m_redigering.alignment() & Qt::AlignHorizontal_Mask;
    m_sentrert->setChecked(justering & Qt::AlignHCenter);
    m_hoyre->setChecked(justering & Qt::AlignRight);
    m_venstre->setChecked(!(justering & (Qt::AlignHCenter | Qt::AlignRight)));
}

void Redigeringskommandoer::liste(int stil)
{
    QTextCursor c = m_redigering.textCursor();
    // One edit block makes the whole toggle a single undo step.
    c.beginEditBlock();
    // Only a list whose style matches the button is removed; any other case creates a new list of
    // that style around the selected paragraphs.
    if (QTextList *l = c.currentList(); l && l->format().style() == stil) {
        // The same button again takes the paragraph out of the list.
        QTextBlockFormat b = c.blockFormat();
        l->remove(c.block());
        // The block format read before removal is written back with no list object and zero
        // indent, so the paragraph ends flush left.
        b.setObjectIndex(-1);
        b.setIndent(0);
        c.setBlockFormat(b);
    } else {
        QTextListFormat f;
        f.setStyle(static_cast<QTextListFormat::Style>(stil));
        // The new list sits one level below the paragraph's own indent and at least at level 1:
        // indent 0 gives level 1, indent 2 gives level 3.
        f.setIndent(qMax(1, c.blockFormat().indent() + 1));
        c.createList(f);
    }
    c.endEditBlock();
}

void Redigeringskommandoer::innrykk(int endring)
{
    QTextCursor c = m_redigering.textCursor();
    c.beginEditBlock();
    // Inside a list the whole list changes level and never goes below 1, so "Minsk innrykk" on a
    // level-1 list leaves it at 1; a plain paragraph's indent stops at 0.
    if (QTextList *l = c.currentList()) {
        QTextListFormat f = l->format();
        f.setIndent(qMax(1, f.indent() + endring));
        l->setFormat(f);
    } else {
        QTextBlockFormat b = c.blockFormat();
        b.setIndent(qMax(0, b.indent() + endring));
        c.setBlockFormat(b);
    }
    c.endEditBlock();
}
