#include "norskrekkefolge.h"

#include <unicode/ucol.h>

#include <cstring>

NorskRekkefolge::NorskRekkefolge()
{
    UErrorCode status = U_ZERO_ERROR;
    // "nb_NO" falls back to ICU's "nb" rules, which is what it should get.
    m_collator = ucol_open("nb_NO", &status);
    if (U_FAILURE(status)) {
        m_feil = QStringLiteral("Fant ikke norsk sortering i ICU: %1").arg(QString::fromLatin1(u_errorName(status)));
        if (m_collator)
            ucol_close(m_collator);
        m_collator = nullptr;
    }
}

NorskRekkefolge::~NorskRekkefolge()
{
    if (m_collator)
        ucol_close(m_collator);
}

int NorskRekkefolge::sammenlign(const char *a, int lengdeA, const char *b, int lengdeB) const
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(m_collator, a, lengdeA, b, lengdeB, &status);
    if (U_FAILURE(status)) {
        // Not valid UTF-8: fall back to the bytes, so the order stays total.
        const int felles = lengdeA < lengdeB ? lengdeA : lengdeB;
        const int c = felles > 0 ? memcmp(a, b, size_t(felles)) : 0;
        return c != 0 ? c : lengdeA - lengdeB;
    }
    return int(r);
}

int NorskRekkefolge::sammenlign(const QString &a, const QString &b) const
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return sammenlign(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}
