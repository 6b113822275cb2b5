// Draws the images for the demo into the current folder. The names sort in the order of use.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "support/drawn_eye.h"

int main() {
    using namespace iris::test;
    const std::pair<const char*, Eye> eyes[] = {
        {"1-enrol.pgm", capture(1, 0)},
        {"2-enrol.pgm", capture(1, 1)},
        {"3-blink.pgm", {.upperLid = 24, .lowerLid = 38, .lashes = 24}},
        {"4-enrol.pgm", capture(1, 2)},
        {"5-enrol.pgm", capture(1, 3)},
        {"6-same-eye.pgm", capture(1, 4)},
        {"7-stranger.pgm", capture(2, 0)},
    };
    for (const auto& [name, eye] : eyes) {
        const Bytes image = draw(eye);
        std::ofstream file(name, std::ios::binary);
        file << "P5\n640 480\n255\n" << std::string(image.begin(), image.end()) << std::flush;
        if (!file) {
            std::cerr << name << ": cannot be written\n";
            return 1;
        }
    }
}
