/*
 * Maps the device layer's codes to fixed English sentences, with one general sentence for the
 * rest.
 */
#include "player/WaveOut.h"

namespace tunvox {

std::string waveErrorText(int code) {
  switch (code) {
    case kWaveOk: return "The operation completed.";
    case kWaveBadDevice: return "No sound output device could be opened.";
    case kWaveAllocated: return "The sound output device is already in use by another program.";
    case kWaveInvalidHandle: return "The sound output device is not open.";
    case kWaveNoMemory: return "Not enough memory for the sound buffers.";
    case kWaveBadFormat: return "The sound output device does not support this sound format.";
    case kWaveStillPlaying: return "The sound output device is still playing.";
    case kWaveUnprepared: return "A sound buffer was not prepared.";
    // kWaveError has no case of its own and ends here together with unknown codes, so the result
    // is never empty.
    default: return "The sound output device reported an error.";
  }
}

}  // namespace tunvox
