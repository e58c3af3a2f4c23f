#include "timeberegning.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// What the register makes of a day; the higher value wins where rows overlap.
enum Fristatus : std::uint8_t { Arbeidsdag = 0, Fellesferie = 1, Fri = 2 };

bool kanSkrives(Beregningsmodus modus, int status)
{
    switch (modus) {
    case Beregningsmodus::Fyll:
        return status == 0;
    case Beregningsmodus::Automatisk:
        return status == 0 || status == 1;
    case Beregningsmodus::Alle:
        return true;
    }
    return false;
}

bool gyldigFravaer(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 10:
        return true;
    default:
        return false;
    }
}

BeregnetTimerad::Grunn grunn(const LagretTimerad *lagret)
{
    if (!lagret)
        return BeregnetTimerad::Grunn::Ny;
    const int status = lagret->status.value_or(1);
    if (status == 0)
        return BeregnetTimerad::Grunn::Utdatert;
    return status == 1 ? BeregnetTimerad::Grunn::Endret : BeregnetTimerad::Grunn::Manuell;
}

// The values of one computed day, before they become a row.
struct Dagverdier
{
    std::int64_t planlagt = 0;
    std::int64_t arbeid = 0;
    std::int64_t gyldig = 0;
    std::int64_t ugyldig = 0;
    int ferie = 0;
};

bool somLagret(const Dagverdier &v, const QString &merknad, const LagretTimerad &l)
{
    return l.status == 1 && v.planlagt == l.planlagt.raw() && v.arbeid == l.arbeid.raw() && v.gyldig == l.gyldig.raw()
        && v.ugyldig == l.ugyldig.raw() && v.ferie == l.dagerFerie && merknad == l.merknad;
}

// Paints the planned hours of an assignment from `fra` to `til` (day
// numbers, clipped to the period starting at `f`): the cycle's position is
// counted on day by day instead of divided out for each day. False when no
// day lies in the period.
bool merkTurnus(std::vector<std::int64_t> &planlagt, std::vector<std::uint8_t> &dekket, qint64 f, qint64 fra,
                qint64 til, qint64 start, const QList<Decimal4> &dagtimer)
{
    const qint64 a = std::max(fra, f);
    const qint64 b = std::min(til, f + qint64(planlagt.size()) - 1);
    if (a > b)
        return false;
    const qint64 lengde = dagtimer.size();
    const Decimal4 *timer = dagtimer.constData();
    qint64 plass = lengde > 0 ? (a - start) % lengde : 0;
    for (qint64 j = a; j <= b; ++j) {
        planlagt[size_t(j - f)] = lengde > 0 ? timer[plass].raw() : 0;
        dekket[size_t(j - f)] = 1;
        if (++plass == lengde)
            plass = 0;
    }
    return true;
}

// Marks the days from `fra` to `til` (day numbers, clipped to the period
// starting at `f` of `n` days) with `verdi`; false when none lies in the period.
template<typename T>
bool merk(std::vector<T> &dager, qint64 f, qint64 fra, qint64 til, T verdi)
{
    const qint64 a = std::max(fra, f);
    const qint64 b = std::min(til, f + qint64(dager.size()) - 1);
    for (qint64 j = a; j <= b; ++j)
        dager[size_t(j - f)] = verdi;
    return a <= b;
}

}

QString Timeberegning::merknad(const QString &beskrivelse, int bredde)
{
    if (beskrivelse.isEmpty())
        return {};
    QString m = QStringLiteral("\r\n") + beskrivelse;
    if (bredde > 0 && m.size() > bredde) {
        qsizetype lengde = bredde;
        if (m.at(lengde - 1).isHighSurrogate())
            --lengde;
        m.truncate(lengde);
    }
    return m;
}

Beregnedetimer Timeberegning::beregn(const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                                     const Timeberegningsvalg &valg)
{
    Beregnedetimer ut;
    beregn(deltakere, fridager, valg, ut);
    return ut;
}

void Timeberegning::beregn(const QList<Deltakertimegrunnlag> &deltakere, const QList<Fridag> &fridager,
                           const Timeberegningsvalg &valg, Beregnedetimer &ut)
{
    ut.clear();
    if (!valg.fra.isValid() || !valg.til.isValid() || valg.til < valg.fra)
        return;
    const qint64 f = valg.fra.toJulianDay();
    const qint64 l = valg.til.toJulianDay();
    const size_t n = size_t(l - f + 1);

    // The register, once for everybody.
    std::vector<std::uint8_t> fri(n, Arbeidsdag);
    for (const Fridag &d : fridager) {
        if (!d.fra.isValid())
            continue;
        const Fristatus slag = d.type == Fridag::Fellesferie ? Fellesferie
            : (d.type == Fridag::OffentligHelligdag || d.type == Fridag::Bedriftsfridag) ? Fri
                                                                                           : Arbeidsdag;
        if (slag == Arbeidsdag)
            continue;
        const qint64 a = std::max(d.fra.toJulianDay(), f);
        const qint64 b = std::min(d.til.isValid() ? d.til.toJulianDay() : d.fra.toJulianDay(), l);
        for (qint64 j = a; j <= b; ++j)
            fri[size_t(j - f)] = std::max(fri[size_t(j - f)], std::uint8_t(slag));
    }

    // Room for every row at most once: each participant's covered days, at
    // most the period, counted from the assignments without painting them.
    qsizetype hoyst = 0;
    for (const Deltakertimegrunnlag &p : deltakere) {
        qint64 dekket = 0;
        for (const Turnustildeling &t : p.tildelinger) {
            if (!t.harTurnus || !t.start.isValid())
                continue;
            const qint64 a = std::max(t.start.toJulianDay(), f);
            const qint64 b = std::min(t.slutt.isValid() ? t.slutt.toJulianDay() : l, l);
            dekket += std::max<qint64>(b - a + 1, 0);
        }
        hoyst += qsizetype(std::min<qint64>(dekket, qint64(n)));
    }
    ut.rader.reserve(hoyst);

    // Per day of the period: whether an assignment covers it and the
    // planned hours of the one that does, the index of the applying notice
    // and of the stored row (-1 for none).
    std::vector<std::uint8_t> dekketPaaDag(n);
    std::vector<std::int64_t> planlagtPaaDag(n);
    std::vector<int> meldingPaaDag(n);
    std::vector<int> radPaaDag(n);
    std::vector<int> rekkefolge;
    std::vector<QString> merknader;
    std::vector<int> merknadNr; // each notice's remark in ut.merknader once a row uses it; -1 before

    for (const Deltakertimegrunnlag &p : deltakere) {
        // Assignments in the order they take over: by start, then by id; the
        // later one paints over the earlier.
        std::memset(dekketPaaDag.data(), 0, n);
        rekkefolge.clear();
        for (int i = 0; i < p.tildelinger.size(); ++i) {
            const Turnustildeling &t = p.tildelinger.at(i);
            if (t.harTurnus && t.start.isValid())
                rekkefolge.push_back(i);
        }
        std::sort(rekkefolge.begin(), rekkefolge.end(), [&](int a, int b) {
            const Turnustildeling &x = p.tildelinger.at(a);
            const Turnustildeling &y = p.tildelinger.at(b);
            return x.start != y.start ? x.start < y.start : x.id < y.id;
        });
        bool dekket = false;
        for (int i : rekkefolge) {
            const Turnustildeling &t = p.tildelinger.at(i);
            const qint64 start = t.start.toJulianDay();
            dekket |= merkTurnus(planlagtPaaDag, dekketPaaDag, f, start, t.slutt.isValid() ? t.slutt.toJulianDay() : l,
                                 start, t.dagtimer);
        }
        if (!dekket)
            continue;

        // Notices: the first created applies, so the highest id is painted first.
        std::memset(meldingPaaDag.data(), 0xff, n * sizeof(int)); // -1 everywhere
        rekkefolge.clear();
        for (int i = 0; i < p.meldinger.size(); ++i) {
            const Fravermelding &m = p.meldinger.at(i);
            if (m.fra.isValid() && m.til.isValid() && m.fra <= m.til)
                rekkefolge.push_back(i);
        }
        std::sort(rekkefolge.begin(), rekkefolge.end(),
                  [&](int a, int b) { return p.meldinger.at(a).id > p.meldinger.at(b).id; });
        merknader.assign(size_t(p.meldinger.size()), QString());
        merknadNr.assign(size_t(p.meldinger.size()), -1);
        for (int i : rekkefolge) {
            const Fravermelding &m = p.meldinger.at(i);
            if (merk(meldingPaaDag, f, m.fra.toJulianDay(), m.til.toJulianDay(), i))
                merknader[size_t(i)] = merknad(m.beskrivelse, valg.merknadsbredde);
        }

        std::memset(radPaaDag.data(), 0xff, n * sizeof(int));
        for (int i = 0; i < p.rader.size(); ++i) {
            const QDate &dato = p.rader.at(i).dato;
            if (!dato.isValid())
                continue;
            const qint64 j = dato.toJulianDay();
            if (j >= f && j <= l && radPaaDag[size_t(j - f)] < 0)
                radPaaDag[size_t(j - f)] = i;
        }

        // Each row is made once, in its place in the list (which has room
        // for every covered day), never first made empty and then filled in.
        for (size_t d = 0; d < n; ++d) {
            if (!dekketPaaDag[d])
                continue;
            const int r = radPaaDag[d];
            const LagretTimerad *lagret = r >= 0 ? &p.rader.at(r) : nullptr;
            if (lagret && !kanSkrives(valg.modus, lagret->status.value_or(1)))
                continue;

            Dagverdier v;
            v.planlagt = planlagtPaaDag[d];
            if (fri[d] == Fri) {
                v.planlagt = 0;
            } else if (fri[d] == Fellesferie && v.planlagt > 0) {
                v.planlagt = 0;
                v.ferie = 1;
            }
            v.arbeid = v.planlagt;
            int merknad = -1;
            const int m = meldingPaaDag[d];
            if (m >= 0 && v.planlagt > 0) {
                const Fravermelding &melding = p.meldinger.at(m);
                const std::int64_t h = melding.timer.raw() > 0 ? std::min(melding.timer.raw(), v.planlagt) : v.planlagt;
                if (melding.type == 11) {
                    v.ferie = 1;
                    v.planlagt = 0;
                    v.arbeid = 0;
                } else if (melding.type == 6) {
                    v.gyldig = h;
                    v.planlagt -= h;
                    v.arbeid = v.planlagt;
                } else if (gyldigFravaer(melding.type)) {
                    v.gyldig = h;
                    v.arbeid = v.planlagt - h;
                } else {
                    v.ugyldig = h;
                    v.arbeid = v.planlagt - h;
                }
                merknad = m;
            }
            if (lagret && somLagret(v, merknad >= 0 ? merknader[size_t(merknad)] : QString(), *lagret))
                continue;
            if (merknad >= 0) {
                int &nr = merknadNr[size_t(merknad)];
                if (nr < 0 && !merknader[size_t(merknad)].isEmpty()) {
                    nr = int(ut.merknader.size());
                    ut.merknader << merknader[size_t(merknad)];
                }
                merknad = nr;
            }

            ut.rader.emplaceBack(BeregnetTimerad {p.deltakerId, lagret ? lagret->id : 0, QDate::fromJulianDay(f + qint64(d)),
                                                  Decimal4::fromRaw(v.planlagt), Decimal4::fromRaw(v.arbeid),
                                                  Decimal4::fromRaw(v.gyldig), Decimal4::fromRaw(v.ugyldig), merknad,
                                                  std::uint8_t(v.ferie), grunn(lagret)});
        }
    }
}
