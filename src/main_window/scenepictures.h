#pragma once

#include <QPixmap>

#include <vector>

// The scene pictures of the picture store, in the picture table's order. Decoding
// them is most of the main window's load, so they may be decoded ahead, one picture
// per pass of the event loop, while the program has nothing else to do.

// Starts decoding ahead; does nothing while a decoding ahead is under way.
void decodeScenePicturesAhead();

// How many scene pictures are decoded ahead and not yet taken.
int scenePicturesReady();

// Every scene picture, decoding now what was not decoded ahead. The pictures are
// handed out once: the next call decodes them afresh.
std::vector<QPixmap> takeScenePictures();
