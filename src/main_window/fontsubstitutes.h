#pragma once

// The windows name their fonts as the game was designed with them; this maps each
// name to the closest face that Debian installs.
void installFontSubstitutes();
