#pragma once

class TdmData;

// The shared contact lookup lists of the data module are read again after
// contacts were added, deleted or changed kind. Lists nobody has opened
// stay closed: reading every contact for nothing would cost seconds in a
// large register.
void LesKontaktoppslagPaNytt(TdmData *data);
