// The image list a list-like control object keeps for its items: made on the first image
// added, at that image's size, and owned by the object until it is removed or released.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

// Adds the embedded BMP image (one image per full image width) to the object's list, making
// the list with initialCount places when there is none. The list's image count afterwards, or
// -1 when the image does not load or the list refuses it.
int AddEmbeddedImage(const ActionCall& call, const std::string& name, int initialCount);
