#pragma once

#include "tilgangsregler.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>

#include <optional>

// What the user may do with one record opened by its id, judged from the
// record's own department and owner with the current rules, the way the
// lists judge their rows:
// - a participant (…DT) by each pairing of its responsible staff with its
//   agreements' departments (as TilgangDeltakere);
// - a contact (…KO) by its owner, for the user's own department (as
//   TilgangKontakter);
// - an agreement (…AV) only when its participant is visible, then by its
//   own department paired with the participant's responsible staff;
// - a journal entry in the document editor (…ED) only when it is not
//   deleted, not another user's locked entry, and its participant (or, for a
//   contact's entry, its contact) is visible; then by the editor's rule for
//   the department and owner that made it visible, never more than the
//   participant or contact allows.
// A missing owner or department is -3, which only the all-departments and
// all-owners rules accept; so is a record that does not exist. Any other
// form is judged by its module rule for the user's own department and
// records.
class Posttilgang
{
public:
    enum class Utfall { Se, Endre, Nekt };

    struct Vurdering
    {
        Utfall utfall = Utfall::Nekt;
        // The department and owner whose rule decided: the form is shown
        // with that rule's rights.
        int avdeling = -2;
        int eier = -2;

        bool operator==(const Vurdering &) const = default;
    };

    // A department and owner a record is judged by.
    struct Par
    {
        int avdeling;
        int eier;
    };

    // `brukerId`: the logged-in user, owner of his or her locked journal entries.
    Posttilgang(const QSqlDatabase &db, const TilgangsRegler &regler, int brukerId = 0);

    // The forms whose records carry their own department or owner.
    static bool gjelderPost(const QString &skjemaKode);

    // The form code may carry a record filter after ':' (ignored). A
    // database error refuses (logged).
    Vurdering vurder(const QString &skjemaKode, int postId) const;

    // The most the rules allow over a record's pairings: change before see
    // before refuse, the first pairing on a tie. No pairing counts as -3/-3.
    static Vurdering beste(const TilgangsRegler &regler, const QString &skjemaKode, const QList<Par> &par);

private:
    std::optional<QList<Par>> deltakerPar(int deltakerId) const;
    Vurdering loggforing(const QString &skjemaKode, int loggId) const;

    QSqlDatabase m_db;
    const TilgangsRegler &m_regler;
    int m_brukerId = 0;
};
