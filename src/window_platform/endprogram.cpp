#include "endprogram.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// QCoreApplication::exit() only asks the event loop to stop: it returns to its
// caller, does nothing when no loop runs, and the teardown that follows still
// closes and deletes windows. std::exit() would run static destructors under
// live widgets. std::_Exit() ends the process on the spot; output written so
// far is flushed by hand because it skips the C library's own flush.
void endProgram(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
