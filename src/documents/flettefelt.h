#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>
#include <optional>

class QTextCursor;
class QTextDocument;

// A merge field inside a document. Its data lives in the character format of
// its text (user properties), and the field is the run of characters that
// share its id. The run's text is the field's value; before a merge it shows
// the display text. A field whose value is empty keeps one zero-width
// placeholder character, so it can still be found, reached and typed into.
class Flettefelt
{
public:
    static constexpr int IdEgenskap = QTextFormat::UserProperty + 1;
    static constexpr int NavnEgenskap = QTextFormat::UserProperty + 2;
    static constexpr int VisningstekstEgenskap = QTextFormat::UserProperty + 3;
    static constexpr int MerkeEgenskap = QTextFormat::UserProperty + 4;
    static constexpr int GrenseEgenskap = QTextFormat::UserProperty + 5;
    static inline const QChar Plassholder = QChar(0x200B);
    static inline const QString Flettet = QStringLiteral("flettet");

    qint64 id = 0;
    QString navn;
    QString visningstekst;
    QString merke;      // "flettet" once a merge filled it
    int grense = 0;     // most characters a user may type; 0 = no limit

    bool erFlettet() const { return merke == Flettet; }

    // The field a character format carries, if any.
    static std::optional<Flettefelt> fra(const QTextCharFormat &format);
    // `grunn` with this field's properties added.
    QTextCharFormat format(const QTextCharFormat &grunn) const;
    // Inserts a new field at the cursor showing its display text; gives it a
    // fresh id when it has none.
    static Flettefelt settInn(QTextCursor &markor, Flettefelt felt);
};

// Where one field stands in a document: [start, slutt) in positions.
struct Feltforekomst
{
    Flettefelt felt;
    int start = 0;
    int slutt = 0;
    // The value: the text without the placeholder.
    QString verdi;
};

// What a field visit does with one field.
struct Feltsvar
{
    enum class Handling { Behold, Verdi, Innhold };
    Handling handling = Handling::Behold;
    QString verdi;   // Verdi: the new value, as plain text in the field's format
    QString merke;   // Verdi: the marker the field keeps
    // Innhold: a document whose content (formatting, tables, pictures)
    // replaces the field, which is removed.
    const QTextDocument *innhold = nullptr;

    static Feltsvar behold() { return {}; }
    static Feltsvar medVerdi(const QString &verdi, const QString &merke) { return {Handling::Verdi, verdi, merke, nullptr}; }
    static Feltsvar medInnhold(const QTextDocument &innhold) { return {Handling::Innhold, {}, {}, &innhold}; }
};

namespace Flettefelter {
// Visits every field of the document once, in order of position, and does
// what `svar` answers for it. Fields that formatted content brings in are not
// visited.
void besok(QTextDocument &dokument, const std::function<Feltsvar(const Feltforekomst &)> &svar);
// Every field of the document in order of position (fields in tables and
// frames included).
QList<Feltforekomst> finn(const QTextDocument &dokument);
// The field holding the character at `posisjon`, if any.
std::optional<Feltforekomst> ved(const QTextDocument &dokument, int posisjon);
// The field the caret at `posisjon` stands in: the character before it, else
// the one after it.
std::optional<Feltforekomst> forMarkor(const QTextDocument &dokument, int posisjon);
// Replaces a field's text by `verdi` (as plain text in the field's own
// format) and sets its marker; returns the field's new end.
int settVerdi(QTextDocument &dokument, const Feltforekomst &forekomst, const QString &verdi,
              const QString &merke);
// A fresh field id not used in the document.
qint64 nyId(const QTextDocument &dokument);
}
