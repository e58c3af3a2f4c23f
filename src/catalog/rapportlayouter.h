#pragma once

class Rapportkatalog;

// The built-in report layouts by registry code, for the report window and
// `tiltak-admin report`. A report of s_Rapport without a layout here prints
// its own rows as a table when it has a query (a spreadsheet report), and
// otherwise tells the user it has no printout yet.
void registrerRapportlayouter(Rapportkatalog &katalog);
