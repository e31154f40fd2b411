#pragma once

// Ends the process at once with the given exit status. Nothing of any window
// runs after it: no close event, no going-away step, no unload, no destructor.
[[noreturn]] void endProgram(int status);
