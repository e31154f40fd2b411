#pragma once

#include <QString>

// The folder that holds the running program's file, whatever the current folder is and
// whatever bytes its name holds (see bytepath.h). Found through the kernel's link
// /proc/self/exe, which also follows a link on the PATH to the file itself.
// When it cannot be found, returns an empty string and sets *errorMessage.
QString programFolder(QString *errorMessage);
