/*
 * Prints each line of a picture to Out(), behind margin spaces, a negative margin counting as
 * zero.
 */
#include "toolkit/picture.h"

#include <ostream>
#include <string>

#include "toolkit/console.h"

void PrintPicture(const Picture& picture, int margin) {
    const std::string indent(margin > 0 ? margin : 0, ' ');
    for (int i = 0; i < picture.height; ++i) Out() << indent << picture.lines[i] << std::endl;
}
