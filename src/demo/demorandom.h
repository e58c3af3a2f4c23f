#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>

#include <array>

// The random source of the demo data: xoshiro256** seeded through
// splitmix64. Only integer arithmetic and exactly rounded floating point,
// so one seed gives the same sequence on every machine and compiler (which
// std::rand and the std:: distributions do not promise).
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed);

    quint64 next();
    // Uniform in [0, n); 0 when n <= 0.
    int below(int n);
    // Uniform in [low, high], both included.
    int between(int low, int high);
    // True with the given chance in per cent.
    bool percent(int chance);
    // Uniform in [0, 1).
    double unit();
    // An index in [0, n) where the first entries come more often: lists of
    // names are ordered by how common they are.
    int skewed(int n);
    // A day in [first, last].
    QDate day(const QDate &first, const QDate &last);
    // The index chosen by integer weights (all >= 0, sum > 0).
    int weighted(const QList<int> &weights);

    template <typename T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    std::array<quint64, 4> m_state {};
};
