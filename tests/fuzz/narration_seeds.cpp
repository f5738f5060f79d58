// Writes the seed corpus of the narration target: every shipped script, each in the target's
// input form (the number of its cue table, 0 for none, as one byte; then the script).
#include "CueTimes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: narration_seeds SCRIPT_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const fs::path out = argv[2];
    fs::create_directories(out);
    int written = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(argv[1])) {
        if (e.path().extension() != ".txt")
            continue;
        const std::string id = e.path().stem().string();
        char table = 0;
        for (std::size_t i = 0; i < std::size(course::CueTimeTable); ++i) {
            if (course::CueTimeTable[i].audio == id)
                table = char(i + 1);
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::ofstream seed(out / (id + ".txt"), std::ios::binary | std::ios::trunc);
        seed << table << text.str();
        if (!seed)
            return 1;
        ++written;
    }
    std::printf("%d scripts\n", written);
    return written > 0 ? 0 : 1;
}
