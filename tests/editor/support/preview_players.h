#pragma once
// The Editor's music player started for a test that plays previews on the
// null audio output (and its wave device once the test opens it), released
// again when the object goes. Declare it after the editor context double.
#include <string>

#include "editor/shell/editor_context.h"
#include "editor/shell/editor_objects.h"
#include "lib/app_hooks.h"
#include "lib/sound/mci_player.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"

namespace t4test {

class PreviewPlayers {
public:
    explicit PreviewPlayers(cEditorContext& editor) : m_Editor(editor) {
        cEditorObjects& objects = editor.Objects();
        editor.SoundManager().Init(1, objects.m_PreviewOggNames, objects.m_PreviewMidiNames, 1);
    }
    // The wave device on a file the test wrote.
    void OpenWave(const std::string& wave) { m_Editor.MciPlayer().Open("waveaudio", {wave}); }
    ~PreviewPlayers() {
        m_Editor.SoundManager().Release();
        m_Editor.MciPlayer().CloseAll();
        RunMainThreadTasks();
    }
    PreviewPlayers(const PreviewPlayers&) = delete;
    PreviewPlayers& operator=(const PreviewPlayers&) = delete;

    // A MIDI piece plays in the music player.
    bool MusicPlays() {
        cMidiStream* player = m_Editor.SoundManager().MidiPlayer(0);
        return player && player->State() == kMidiPlaying;
    }

private:
    cEditorContext& m_Editor;
};

}  // namespace t4test
