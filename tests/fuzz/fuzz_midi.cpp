// A MIDI file as the music players read it (bgm\x.mid): the file checks and
// the merge of its tracks into one image, then the walk over the image's
// events as the sequencer plays it, which must end at the end of track. The
// same bytes are also walked as an image nobody built.
#include <vector>

#include "lib/sound/midi_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

volatile unsigned g_Sink;

// Walks the events from the first; true when it ends at an end of track.
bool WalkEvents(const std::vector<uint8_t>& image) {
    std::size_t pos = kMidiImageFirstEvent;
    sMidiEvent event;
    unsigned sum = 0;
    while (ReadMidiImageEvent(image, pos, event)) {
        t4fuzz::Require(event.next > pos && event.next <= image.size(), "an event does not move on inside the image");
        t4fuzz::Require(event.payload >= image.data() + pos && event.payload + event.payloadSize <= image.data() + event.next,
                        "an event's bytes lie outside it");
        for (std::size_t i = 0; i < event.payloadSize; ++i) sum += event.payload[i];
        if (event.IsEndOfTrack()) {
            g_Sink = sum;
            return event.next == image.size();
        }
        pos = event.next;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(true);
    t4fuzz::WriteInput("bgm\\x.mid", data, size);
    std::vector<uint8_t> image;
    std::string reason;
    if (ReadMidiFile("bgm\\x.mid", image, reason))
        t4fuzz::Require(WalkEvents(image), "a built image does not end with its end of track");
    else
        t4fuzz::Require(!reason.empty(), "a refused file gives no reason");
    WalkEvents(std::vector<uint8_t>(data, data + size));
    return 0;
}
