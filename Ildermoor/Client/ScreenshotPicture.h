// A picture for a screenshot file: width x height pixels of four bytes each
// (red, green, blue, alpha). As OpenGL reads them back, the first row is the
// bottom of the picture; flipVertically turns that round, so that the first
// row is the top, as image files store it.
//
// The file is a baseline JPEG of quality 100 with 2 x 2 chroma subsampling
// (4:2:0); alpha is dropped. Files go to the folder "screenshots" of the
// settings folder as "Screenshot" + n + ".jpg", n the first number from 0 to
// 99999 whose name no entry has yet.
//
// The file is made new (NewFile.h): whatever took the name after the search
// found it free (a file, a link, a FIFO) makes the save fail, and is neither
// written through nor waited for.
//
// Errors: the constructor throws std::invalid_argument for a negative size;
// saveJpeg reports a file that cannot be made or written as false, with the
// reason, and leaves no partial file. Threads: any thread, one owner per
// object.
#pragma once

#include "Persistence/FreeNameSearch.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <string>
#include <vector>

class ScreenshotPicture
{
public:
    // Black, transparent.
    ScreenshotPicture(int width, int height);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Row after row, four bytes per pixel.
    std::vector<uint8_t>& getPixels() { return pixels; }
    const std::vector<uint8_t>& getPixels() const { return pixels; }

    // Sets every alpha byte to 255.
    void makeOpaque();
    // Swaps row i with row height - 1 - i; the middle row of an odd height stays.
    void flipVertically();
    bool saveJpeg(const boost::filesystem::path& path) const;
    // The same, with the reason of a failure for the log line:
    //   the file "<absolute path>" cannot be made: <cause>
    //   the file "<absolute path>" cannot be written: <cause>
    //   a picture of <width> x <height> has no JPEG form
    bool saveJpeg(const boost::filesystem::path& path, std::string& failure) const;

    // The last number a screenshot's name takes.
    static constexpr int lastNumber = 99999;
    // The folder, made when missing, and its first free "Screenshot<n>.jpg"
    // up to n = last: one that no entry has, not even a link that leads
    // nowhere or in a loop. A folder that cannot be made or searched, or
    // whose names are all taken, gives no path but the failure's text
    // (FreeNameSearch.h).
    static FreeName nextFreePath(const boost::filesystem::path& folder, int last = lastNumber);

private:
    int width;
    int height;
    std::vector<uint8_t> pixels;

    // The failure's text; empty when the file was written.
    std::string writeNewJpeg(const boost::filesystem::path& path) const;
    // Writes the picture to the descriptor and closes it; the system's or
    // the codec's cause of a failure, empty when written.
    std::string writeJpeg(int descriptor) const;
};
