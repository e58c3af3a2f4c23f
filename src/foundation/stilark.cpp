/*
 * Reads and writes the text form of a paragraph style sheet. les() checks the version line, then
 * walks the text from each '{' to the next '}'. It takes the text before the brace as the style
 * name and splits the body on ';' into properties, which settEgenskap applies to a fresh
 * Avsnittsstil. Any error ends the read with nullopt and a reason, never with a partial list.
 * skriv() does the reverse and writes only the properties a style actually holds.
 */
#include "stilark.h"

#include <QColor>
#include <QRegularExpression>

namespace Stilark {

namespace {

// Style names are one or more letters, digits, underscores, blanks or hyphens, so braces, colons
// and semicolons can never appear in a name.
const QRegularExpression Stilnavn(QStringLiteral("^[\\p{L}\\p{N}_ -]+$"));

bool heltall(const QString &verdi, int *ut)
{
    bool ok = false;
    *ut = verdi.toInt(&ok);
    return ok;
}

bool farge(const QString &verdi, QColor *ut)
{
    // Only exactly six hex digits after '#' pass, so short forms like "#fff" and colour names that
    // QColor itself accepts are refused.
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!hex.match(verdi).hasMatch())
        return false;
    *ut = QColor::fromString(verdi);
    return ut->isValid();
}

// Sets one property of the rule; false with the reason in *feil when the
// name or value is not known.
bool settEgenskap(Avsnittsstil &stil, const QString &navn, const QString &verdi, bool harVerdi, QString *feil)
{
    int tall = 0;
    QColor c;
    // Flag properties take no value: "fet: ja" is refused rather than ignored.
    auto uten = [&](auto sett) {
        if (harVerdi) {
            *feil = QStringLiteral("«%1» tar ingen verdi").arg(navn);
            return false;
        }
        sett();
        return true;
    };
    if (navn == QLatin1String("fet"))
        return uten([&] { stil.tegn.setFontWeight(QFont::Bold); });
    if (navn == QLatin1String("kursiv"))
        return uten([&] { stil.tegn.setFontItalic(true); });
    if (navn == QLatin1String("understreket"))
        return uten([&] { stil.tegn.setFontUnderline(true); });
    if (!harVerdi) {
        *feil = QStringLiteral("«%1» mangler verdi").arg(navn);
        return false;
    }
    // The property is set before its value is checked. A bad value still returns false, and les()
    // then drops the whole style, so the half-set format is never used. Example: "storrelse: 0"
    // parses as 0, fails tall > 0 and reports ugyldig verdi «0» for «storrelse».
    bool ok = true;
    if (navn == QLatin1String("skrift")) {
        ok = !verdi.isEmpty();
        stil.tegn.setFontFamilies({verdi});
    } else if (navn == QLatin1String("storrelse")) {
        ok = heltall(verdi, &tall) && tall > 0 && tall <= 400;
        stil.tegn.setFontPointSize(tall);
    } else if (navn == QLatin1String("farge")) {
        ok = farge(verdi, &c);
        stil.tegn.setForeground(c);
    } else if (navn == QLatin1String("bakgrunn")) {
        ok = farge(verdi, &c);
        stil.avsnitt.setBackground(c);
    } else if (navn == QLatin1String("luft-over")) {
        ok = heltall(verdi, &tall);
        // Spacing and indents are read as twips and stored through Avsnittsstil::piksler; skriv()
        // turns them back with Avsnittsstil::twips.
        stil.avsnitt.setTopMargin(Avsnittsstil::piksler(tall));
    } else if (navn == QLatin1String("luft-under")) {
        ok = heltall(verdi, &tall);
        stil.avsnitt.setBottomMargin(Avsnittsstil::piksler(tall));
    } else if (navn == QLatin1String("innrykk-venstre")) {
        ok = heltall(verdi, &tall);
        stil.avsnitt.setLeftMargin(Avsnittsstil::piksler(tall));
    } else if (navn == QLatin1String("innrykk-forste")) {
        ok = heltall(verdi, &tall);
        stil.avsnitt.setTextIndent(Avsnittsstil::piksler(tall));
    } else if (navn == QLatin1String("justering")) {
        static const QHash<QString, Qt::Alignment> justeringer = {
            {QStringLiteral("venstre"), Qt::AlignLeft}, {QStringLiteral("sentrert"), Qt::AlignHCenter},
            {QStringLiteral("hoyre"), Qt::AlignRight}, {QStringLiteral("blokk"), Qt::AlignJustify}};
        // An unknown word such as "center" is refused.
        ok = justeringer.contains(verdi);
        stil.avsnitt.setAlignment(justeringer.value(verdi));
    } else {
        *feil = QStringLiteral("ukjent egenskap «%1»").arg(navn);
        return false;
    }
    if (!ok)
        *feil = QStringLiteral("ugyldig verdi «%1» for «%2»").arg(verdi, navn);
    return ok;
}

}

std::optional<QList<Avsnittsstil>> les(const QString &tekst, QString *feil)
{
    QList<Avsnittsstil> stiler;
    const QString innhold = tekst.trimmed();
    // An empty or blank text is a valid, empty sheet, not an error.
    if (innhold.isEmpty())
        return stiler;
    const qsizetype linjeslutt = innhold.indexOf(QLatin1Char('\n'));
    // The character after the version must be whitespace or the end of the text. So "vtstil 1
    // vtNormal { fet }" on one line passes, while "vtstil 10" is refused.
    const QString forste = innhold.left(linjeslutt < 0 ? innhold.size() : linjeslutt).trimmed();
    // The version may share its line with the rules (a sheet on one line).
    if (!forste.startsWith(Versjonslinje)
        || (forste.size() > Versjonslinje.size() && !forste.at(Versjonslinje.size()).isSpace())) {
        *feil = QStringLiteral("Stilarket mangler versjonslinjen «%1».").arg(Versjonslinje);
        return std::nullopt;
    }
    QString rest = innhold.mid(Versjonslinje.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = rest.indexOf(QLatin1Char('{'), pos);
        if (start < 0) {
            // Non-blank text after the last '}', or a text with no '{' at all, is an error rather
            // than ignored.
            if (!rest.mid(pos).trimmed().isEmpty()) {
                *feil = QStringLiteral("Stilarket har tekst utenfor en stil: «%1».").arg(rest.mid(pos).trimmed());
                return std::nullopt;
            }
            break;
        }
        const qsizetype slutt = rest.indexOf(QLatin1Char('}'), start);
        const QString navn = rest.mid(pos, start - pos).trimmed();
        // A '{' before the closing '}' means the rule was never closed. For example, "a { fet b {
        // kursiv }" is reported as style «a».
        if (slutt < 0 || rest.mid(start + 1, slutt - start - 1).contains(QLatin1Char('{'))) {
            *feil = QStringLiteral("Stilen «%1» i stilarket er ikke avsluttet med «}».").arg(navn);
            return std::nullopt;
        }
        if (!Stilnavn.match(navn).hasMatch()) {
            *feil = QStringLiteral("Ugyldig stilnavn «%1» i stilarket.").arg(navn);
            return std::nullopt;
        }
        Avsnittsstil stil;
        stil.navn = navn;
        // Weight and italic are set explicitly, so a style without "fet" or "kursiv" still carries
        // normal weight and upright text into the formats it is applied to.
        stil.tegn.setFontWeight(QFont::Normal);
        stil.tegn.setFontItalic(false);
        // Empty pieces are skipped, so a trailing ';' is allowed. A later occurrence of the same
        // property sets it again and so wins.
        const QStringList egenskaper = rest.mid(start + 1, slutt - start - 1).split(QLatin1Char(';'));
        for (const QString &e : egenskaper) {
            if (e.trimmed().isEmpty())
                continue;
            const qsizetype kolon = e.indexOf(QLatin1Char(':'));
            const QString enavn = (kolon < 0 ? e : e.left(kolon)).trimmed();
            const QString verdi = kolon < 0 ? QString() : e.mid(kolon + 1).trimmed();
            QString grunn;
            if (!settEgenskap(stil, enavn, verdi, kolon >= 0, &grunn)) {
                *feil = QStringLiteral("Stilen «%1» i stilarket: %2.").arg(navn, grunn);
                return std::nullopt;
            }
        }
        stiler << stil;
        // Scanning resumes after this '}', so all styles with duplicate names are kept, in text
        // order.
        pos = slutt + 1;
    }
    return stiler;
}

QString skriv(const QList<Avsnittsstil> &stiler)
{
    QString ut = Versjonslinje + QLatin1Char('\n');
    for (const Avsnittsstil &s : stiler) {
        QStringList e;
        const QTextCharFormat &t = s.tegn;
        const QTextBlockFormat &a = s.avsnitt;
        if (t.hasProperty(QTextFormat::FontFamilies) && !t.fontFamilies().toStringList().isEmpty())
            e << QStringLiteral("skrift: ") + t.fontFamilies().toStringList().constFirst();
        if (t.hasProperty(QTextFormat::FontPointSize))
            e << QStringLiteral("storrelse: %1").arg(qRound(t.fontPointSize()));
        // Weight is written only as the flag "fet". The normal weight that les() always sets is
        // simply left out.
        if (t.fontWeight() >= QFont::Bold)
            e << QStringLiteral("fet");
        if (t.fontItalic())
            e << QStringLiteral("kursiv");
        if (t.fontUnderline())
            e << QStringLiteral("understreket");
        if (t.hasProperty(QTextFormat::ForegroundBrush))
            e << QStringLiteral("farge: ") + t.foreground().color().name();
        if (a.hasProperty(QTextFormat::BackgroundBrush))
            e << QStringLiteral("bakgrunn: ") + a.background().color().name();
        auto lengde = [&](int egenskap, const char *navn) {
            if (a.hasProperty(egenskap))
                e << QStringLiteral("%1: %2").arg(QLatin1String(navn)).arg(Avsnittsstil::twips(a.doubleProperty(egenskap)));
        };
        lengde(QTextFormat::BlockTopMargin, "luft-over");
        lengde(QTextFormat::BlockBottomMargin, "luft-under");
        lengde(QTextFormat::BlockLeftMargin, "innrykk-venstre");
        lengde(QTextFormat::TextIndent, "innrykk-forste");
        if (a.hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment j = a.alignment();
            // Centre is tested first, then right and justify. Any other alignment, including one
            // with none of these bits, is written as venstre.
            e << QStringLiteral("justering: ")
                     + (j & Qt::AlignHCenter ? QStringLiteral("sentrert")
                        : j & Qt::AlignRight ? QStringLiteral("hoyre")
                        : j & Qt::AlignJustify ? QStringLiteral("blokk") : QStringLiteral("venstre"));
        }
        // Each style becomes one line: its name, then its properties joined by "; ", for example
        // "vtNormal { skrift: Verdana; storrelse: 10 }".
        ut += s.navn + QStringLiteral(" { ") + e.join(QStringLiteral("; ")) + QStringLiteral(" }\n");
    }
    return ut;
}

}
