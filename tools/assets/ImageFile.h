// Writing and reading image files through SDL and SDL_image, the libraries
// the game reads them with. The file ending chooses the encoding: .bmp, .png
// or .jpg. Channels are quantised to bytes by rounding.
//
// Errors: an unknown ending or a failed write or read throws
// std::runtime_error with the path and SDL's message.
#pragma once

#include <filesystem>

class Image;

// channels 3 drops alpha; 4 keeps it (a .jpg has no alpha and refuses 4).
void saveImage(const Image& image, int channels, const std::filesystem::path& file);
Image loadImage(const std::filesystem::path& file);
