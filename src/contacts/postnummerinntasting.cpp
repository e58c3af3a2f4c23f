/*
 * Turns the postal-code field's text into what to store and what to show. An empty text clears the
 * code, the stored code's own display text leaves it alone, and any other text goes to
 * FinnPoststed, whose outcome decides whether to store the code, offer candidates or keep the
 * stored code.
 */
#include "postnummerinntasting.h"

QString PoststedTekst(const Poststed &sted)
{
    return sted.PostNr + QLatin1Char(' ') + sted.Sted;
}

QString VisPostnummer(const Postregister &register_, const QString &lagret)
{
    const QString kode = lagret.trimmed();
    if (kode.isEmpty())
        return {};
    // A stored code is looked up exactly, never as a part of another.
    for (const Poststed &s : register_.steder()) {
        if (s.PostNr == kode)
            return PoststedTekst(s);
    }
    // A code missing from the register is still shown, marked unknown, so a stored code never
    // displays blank.
    return kode + QStringLiteral(" <Ukjent>");
}

PostnummerUtfall VurderPostnummer(const Postregister &register_, const QString &tekst, const QString &lagret)
{
    PostnummerUtfall u;
    const QString t = tekst.trimmed();
    if (t.isEmpty()) {
        // An empty postNr with lagre set clears the code; nothing is stored when nothing was
        // stored before.
        u.lagre = !lagret.trimmed().isEmpty();
        return u;
    }
    // The field shows "0150 OSLO" for the stored code; left unchanged it stays.
    if (!lagret.trimmed().isEmpty() && t == VisPostnummer(register_, lagret)) {
        u.postNr = lagret.trimmed();
        u.visning = t;
        return u;
    }
    const PoststedTreff treff = FinnPoststed(register_, t);
    switch (treff.utfall) {
    case PoststedTreff::Utfall::Funnet:
    case PoststedTreff::Utfall::UkjentKode:
        // Typing the place that is already stored gives lagre false, so no change is recorded.
        u.lagre = treff.postNr() != lagret.trimmed();
        u.postNr = treff.postNr();
        u.visning = treff.tekst;
        return u;
    case PoststedTreff::Utfall::FlereKandidater:
        u.kandidater = treff.kandidater;
        break;
    case PoststedTreff::Utfall::Ingenting:
        break;
    }
    // With several candidates or no match, lagre stays false and the field goes back to the stored
    // code's text.
    u.postNr = lagret.trimmed();
    u.visning = VisPostnummer(register_, lagret);
    return u;
}
