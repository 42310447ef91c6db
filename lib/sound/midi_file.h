#pragma once
// Standard MIDI Files (format 0 and 1): read whole, checked, every track parsed
// (running status included) and merged by time into one single-track image,
// the form the MIDI players play.
//
// Image layout (a format-0 file): "MThd", header length 6, format 0, one
// track, the source's time division; "MTrk" and the track length (image size
// minus 22); from byte 22 the events, each a delta time, its status byte
// (always written) and its data bytes. The last event is FF 2F 00.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t kMidiImageFirstEvent = 22;

// Builds the image from the bytes of a file. false, with the reason of the
// refusal (the text after "Midi <name> "), when the file is refused.
bool BuildMidiImage(const std::vector<uint8_t>& file, std::vector<uint8_t>& image, std::string& reason);

// Reads a file named in a record and builds its image. false, with the reason
// (as above), when it cannot be read or is refused.
bool ReadMidiFile(const std::string& fileName, std::vector<uint8_t>& image, std::string& reason);

// One event of an image.
struct sMidiEvent {
    uint32_t delta = 0;
    uint8_t status = 0;
    uint8_t metaType = 0;             // FF events only
    const uint8_t* payload = nullptr;  // channel data bytes, or what F0/F7/FF events count
    std::size_t payloadSize = 0;
    std::size_t next = 0;              // offset of the following event
    bool IsEndOfTrack() const { return status == 0xFF && metaType == 0x2F; }
};
// Reads the event at offset pos; false when the image has no whole event there.
bool ReadMidiImageEvent(const std::vector<uint8_t>& image, std::size_t pos, sMidiEvent& event);

// The file part of a MIDI player: the file name (used in every log line) and
// the image, empty when the file could not be read or was refused. Failures
// are written to the report log.
class cMidiFile {
public:
    explicit cMidiFile(const std::string& fileName);
    virtual ~cMidiFile() = default;
    cMidiFile(const cMidiFile&) = delete;
    cMidiFile& operator=(const cMidiFile&) = delete;

    const std::string& FileName() const { return m_FileName; }
    bool HasImage() const { return !m_Image.empty(); }
    const std::vector<uint8_t>& Image() const { return m_Image; }

protected:
    std::string m_FileName;
    std::vector<uint8_t> m_Image;
};
