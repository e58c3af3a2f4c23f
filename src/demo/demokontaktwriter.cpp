#include "demokontaktwriter.h"

#include "democontext.h"
#include "demoperson.h"

#include "foundation/sqlvalue.h"

namespace {

// Norway in the country register.
constexpr int Norge = 578;

QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

DemoKontaktWriter::DemoKontaktWriter(DemoContext &context)
    : m_context(context),
      m_writer(context.writer(QStringLiteral("d_Kontakt"),
                              {"Id", "Person", "Fornavn", "Etternavn", "Tittel", "FirmaId", "EierId", "Fodselsdato",
                               "PersonNr", "Kjonn", "Land", "Adresse", "PostNr", "Tlfpriv", "Tlfarb", "Mobil", "Epost",
                               "Web", "Deleted"}))
{
}

// A person's PersonNr holds the five digits after the birth date, as the
// contact form keeps it, or the whole number where the person has one of
// the other kinds.
int DemoKontaktWriter::person(const DemoPerson &p, const QString &tittel, int firmaId, int eierId,
                              const QString &tlfArb)
{
    const int id = m_context.ids.next(QStringLiteral("d_Kontakt"));
    m_writer->add({id, SqlValue::logical(true), p.fornavn, p.etternavn, textOrNull(tittel), idOrNull(firmaId),
                   idOrNull(eierId), SqlValue::date(p.fodt), p.lagretPersonNr(), p.kjonn(), Norge, p.adresse, p.postNr,
                   textOrNull(p.telefon), textOrNull(tlfArb), p.mobil, textOrNull(p.epost), QVariant(),
                   SqlValue::logical(false)});
    return id;
}

int DemoKontaktWriter::organisasjon(const QString &navn, const QString &adresse, const QString &postNr,
                                    const QString &telefon, const QString &epost, const QString &web, int eierId)
{
    const int id = m_context.ids.next(QStringLiteral("d_Kontakt"));
    // Organisations have an empty first name: display names use the surname column alone.
    m_writer->add({id, SqlValue::logical(false), QStringLiteral(""), navn, QVariant(), QVariant(), idOrNull(eierId),
                   QVariant(), QVariant(), QVariant(), Norge, adresse, postNr, QVariant(), telefon, QVariant(),
                   textOrNull(epost), textOrNull(web), SqlValue::logical(false)});
    return id;
}

bool DemoKontaktWriter::finish(QString *error)
{
    return m_context.finish(*m_writer, error);
}
