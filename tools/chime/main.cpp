// tovel-chime OUTPUT.wav: writes the program's default start-up sound.
// Run by the build; the file is installed beside the program.
#include <iostream>

#include "chime.h"
#include "wav_file.h"

int main(int argc, char** argv) {
    using namespace tovel::chime;
    if (argc != 2) {
        std::cerr << "usage: tovel-chime OUTPUT.wav\n";
        return 2;
    }
    if (!WriteBytes(argv[1], WavBytes(ChimeSamples(), kSampleRate))) {
        std::cerr << "tovel-chime: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
