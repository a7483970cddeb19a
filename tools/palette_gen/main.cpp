#include "palette_generator.h"

#include <cstdio>
#include <exception>

// zq_palette_gen [output]: writes the palette tables to the file, or to
// standard output without an argument.
int main(int argc, char** argv)
{
    try {
        const std::string text = palette_tables_text();
        FILE* out = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
        if (!out) {
            std::perror(argv[1]);
            return 1;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        const bool closed = out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0;
        if (!written || !closed) {
            std::fprintf(stderr, "zq_palette_gen: write failed\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zq_palette_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
