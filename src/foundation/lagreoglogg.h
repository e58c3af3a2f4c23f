#pragma once

class Datasett;

// Writes the change record of the dataset's pending edit to the log (only at
// log level 4) and, when post is true, writes the edit to the database.
// Returns false when the write failed: the edit then stays pending and the
// dataset's feilmelding() holds the database's message for the screen to show.
// A dataset that is not being edited is left alone (true).
bool LagreOgLogg(Datasett &datasett, bool post);
