#pragma once

// What the hours computation needs to know of the table d_DeltakerTimer,
// from the schema description.
namespace Timeradskjema {

// The width of StatusMerknad in characters.
int merknadsbredde();

}
