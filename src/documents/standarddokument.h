#pragma once

#include "dokument.h"

// The text a new text template receives: an empty A4 page (margins left and
// right 1882, top and bottom 1440, header and footer 720 from the edge, tab
// stops every 720 twips), standard font Arial 11, and one paragraph in the
// style vtNormal of the program's own sheet.
namespace Standarddokument {

Dokument lag();

}
