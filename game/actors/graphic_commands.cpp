// The graphic, animation, effect, picture, screen and sound commands.
#include "game/actors/graphic_commands.h"

#include <algorithm>
#include <iterator>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/effect_objects.h"
#include "game/actors/flow_run.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/status_ops.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/sequences.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "model/command.h"

namespace {

// Every command below needs a play scene to be up; the pointer is used unchecked.
cPlaySceneBase& Scene() { return *g_pPlayScene; }

int Param(const cEdCommand& command, int index) { return command.m_Params.At(index); }

// Position modes of effects and pictures.
namespace at {
// The order matters: EffectPosition treats any mode above StageBlocks as ScreenCentre.
enum : int { ScreenCentre = 0, CharaCentre, HeroCentre, ScreenBlocks, StageBlocks };
}

// Display-until modes of pictures.
constexpr int kPictureUntilKey = 0;

// The playing time of an effect: its frames' times, in frames.
int EffectFrames(const cEdEffect& entry) {
    // Summed in 64 bits and narrowed by SatInt, so many long frames cannot overflow.
    int64_t frames = 0;
    for (const cEdEffectFrame& f : entry.m_vFrame) frames += TenthsToFrames(f.m_nTime);
    return SatInt(frames);
}

// ---- pictures ----

// The first shown picture with the ID; the end when none.
cSafeList<cPictureObject>::iterator FindPicture(int id) {
    // Only pictures shown with an ID are matched, first in list order.
    cSafeList<cPictureObject>& list = Scene().m_lstPictures;
    return std::find_if(list.begin(), list.end(),
                        [id](const cPictureObject& p) { return p.m_bHasId && p.m_nId == id; });
}

// Takes a picture the command showed out again, unless it has already gone.
void ErasePictureIfShown(const cPictureObject* picture) {
    cSafeList<cPictureObject>& list = Scene().m_lstPictures;
    // Matched by address, so a picture already erased while the wait ran is not found and nothing
    // is erased twice.
    const auto it = std::find_if(list.begin(), list.end(), [picture](const cPictureObject& p) { return &p == picture; });
    if (it != list.end()) Scene().ErasePicture(it);
}

// Where a picture's bitmap lives. Under DirectDraw a picture drawn at its own
// size, or stretched on the first surface set, goes to video memory, other
// stretched pictures to system memory. The rule that keeps video memory for
// a fifth of the card's memory free has no meaning here: every surface lives
// in memory alike.
int PictureMemory(int scale) { return !bD3D && scale != 100 && !g_VideoStretch ? 1 : 0; }

}  // namespace

// Gives the stage position of the top-left corner of a w x h object. Example, screen centre with w
// 64, h 32, scroll (100, 0) and no offset: x = 100 + 320 - 32 = 388, y = 0 + 240 - 16 = 224. w / 2
// and h / 2 are integer halves.
void EffectPosition(int w, int h, cChara& chara, int mode, int blockX, int blockY, int offsetX, int offsetY,
                    double& x, double& y) {
    const cPlaySceneBase& scene = Scene();
    const double sx = scene.m_AxisX.m_dPos;
    const double sy = scene.m_AxisY.m_dPos;
    cChara* centreOf = mode == at::CharaCentre ? &chara : mode == at::HeroCentre ? g_pPlayScene->Hero() : nullptr;
    // A negative mode also reaches the default case.
    if (mode > at::StageBlocks || ((mode == at::CharaCentre || mode == at::HeroCentre) && !centreOf))
        mode = at::ScreenCentre;  // a mode the Editor never writes, or no hero to centre on
    switch (mode) {
        case at::CharaCentre:
        case at::HeroCentre:
            // The screen rectangle is brought up to date first, since the centre is read from it.
            centreOf->UpdateScreenRect();
            // The screen position plus the scroll position turns the centre into a stage position.
            x = centreOf->m_rcScreen.left + centreOf->m_nGraphicWidth / 2 + sx - w / 2 + static_cast<double>(offsetX);
            y = centreOf->m_rcScreen.top + centreOf->m_nGraphicHeight / 2 + sy - h / 2 + static_cast<double>(offsetY);
            break;
        case at::ScreenBlocks:
            x = sx + blockX * 32.0 + offsetX;
            y = sy + blockY * 32.0 + offsetY;
            break;
        case at::StageBlocks:
            // Stage blocks ignore the scroll but add the axis margin in blocks.
            x = (static_cast<double>(blockX) + scene.m_AxisX.m_nMargin) * 32 + offsetX;
            y = (static_cast<double>(blockY) + scene.m_AxisY.m_nMargin) * 32 + offsetY;
            break;
        default:
            x = sx + 320 - w / 2 + static_cast<double>(offsetX);
            y = sy + 240 - h / 2 + static_cast<double>(offsetY);
            break;
    }
}

int DoChangeGraphic(cChara& chara, const cEdCommand& command) {
    // Parameters are narrowed to the field widths by the casts.
    chara.m_Def.m_GraphicSource = static_cast<int8_t>(Param(command, 0));
    chara.m_Def.m_GraphicNo = static_cast<int16_t>(Param(command, 1));
    chara.m_Def.m_GraphicShift = static_cast<int16_t>(Param(command, 2));
    // The shown graphic is reset to the new number.
    chara.m_nGraphic = chara.m_Def.m_GraphicNo;
    return 0;
}

int DoChangeBaseAnimeSet(cChara& chara, const cEdCommand& command) {
    chara.SetBaseAnimeSet(static_cast<int16_t>(Param(command, 0)), 0);
    return 0;
}

int DoRunAnime(cChara& chara, const cEdCommand& command, int serial) {
    // Lead-in and command time are over from the start: pausing the flow
    // that started it drops it.
    sRunAnime entry;
    entry.anime.SetTable(cAnimTable{g_AnimeSequences.At(Param(command, 0))});
    entry.serial = serial;
    // The newest entry goes to the front of the list.
    chara.m_lstRunAnimes.push_front(entry);
    return 0;
}

void CmdRunAnime(cChara& chara, cCommandRun& run) {
    const cFlowRun* flow = g_pPlayScene->m_pCurFlow;
    // Without a current flow the animation carries kNoFlowSerial.
    DoRunAnime(chara, run.Command(), flow ? flow->m_nSerial : kNoFlowSerial);
}

int DoRunEffect(cChara& chara, const cEdCommand& command) {
    cPlaySceneBase& scene = Scene();
    // Nothing is started while the scene quits; effect 0 clears every effect.
    if (scene.m_bQuit) return 0;
    const int effect = Param(command, 0);
    if (effect == 0) {
        scene.m_lstEffects.clear();
        return 0;
    }
    const cEdEffect& entry = EffectEntry(effect);
    const int scale = Param(command, 6);
    // Parameter 6 scales the cell size as a percentage.
    const int w = PercentRounded(entry.m_nCellWidth, scale);
    const int h = PercentRounded(entry.m_nCellHeight, scale);
    double x = 0, y = 0;
    EffectPosition(w, h, chara, Param(command, 1), Param(command, 2), Param(command, 3), Param(command, 4),
                   Param(command, 5), x, y);
    const int hold = Param(command, 7);
    scene.m_lstEffects.emplace_back(effect, x, y, w, h, hold);
    // A held effect waits for the sum of its frame times before the command returns.
    if (hold) {
        scene.m_WaitState.SetGameWait(kWaitEffect, 0, EffectFrames(entry), 0);
        scene.RunModalWait();
    }
    return 0;
}

int DoRunCharaEffect(cChara& chara, const cEdCommand& command) {
    chara.m_CharaEffect.Start(static_cast<int16_t>(Param(command, 0)), Param(command, 1), Param(command, 2));
    return 0;
}

int DoRunScreenEffect(cChara&, const cEdCommand& command) {
    Scene().m_ScreenEffect.Start(static_cast<int16_t>(Param(command, 0)), Param(command, 1), Param(command, 2));
    return 0;
}

int DoShowPicture(cChara& chara, const cEdCommand& command) {
    cPlaySceneBase& scene = Scene();
    if (scene.m_bQuit) return 0;
    const int picture = Param(command, 0);
    const int hasId = Param(command, 12);
    const int id = Param(command, 13);
    // Picture 0 without an ID clears all pictures; picture 0 with an ID erases only that picture,
    // or nothing when none has it.
    if (picture == 0 && !hasId) {
        scene.ClearPictures();
        return 0;
    }
    auto replaced = hasId ? FindPicture(id) : scene.m_lstPictures.end();
    if (picture == 0) {
        if (replaced != scene.m_lstPictures.end()) scene.ErasePicture(replaced);
        return 0;
    }

    // The new picture goes where the one it replaces is, or at the end. Its
    // bitmap is loaded first, so a failure leaves the shown pictures as they are.
    const std::string& file = g_Database.m_vPicture.At(picture).m_strPath;
    // The surface and name lists are kept parallel to the pictures by position; the index of the
    // replaced picture, or the list size when none is replaced, is clamped to each list's size.
    const auto index = std::distance(scene.m_lstPictures.begin(), replaced);
    const auto surfaceAt = std::next(scene.m_lstPictureSurfaces.begin(),
                                     std::min<std::ptrdiff_t>(index, scene.m_lstPictureSurfaces.Size()));
    const auto surface = scene.m_lstPictureSurfaces.emplace(surfaceAt);
    const int scale = Param(command, 7);
    if (DDCreateSurfaceFromFile(&*surface, file, 1, dwBpp, PictureMemory(scale)) != DDCS_OK) {
        // On a failed load only the new surface slot is removed, so pictures and names are left as
        // they were.
        DDReleaseSurface(&*surface);
        scene.m_lstPictureSurfaces.erase(surface);
        ErrorBoxF("%s 読み込み失敗！", file.c_str());
        ReportLog("%s 読み込み失敗！", file.c_str());
        RequestCloseForBadData("a picture of the database", eBadDataBox::Shown);
        return 0;
    }
    const auto nameAt =
        std::next(scene.m_lstPictureNames.begin(), std::min<std::ptrdiff_t>(index, scene.m_lstPictureNames.Size()));
    scene.m_lstPictureNames.insert(nameAt, file);
    // The new picture is placed before the one it replaces, which is then erased, so it takes its
    // place.
    const auto shown = scene.m_lstPictures.emplace(replaced);
    if (replaced != scene.m_lstPictures.end()) scene.ErasePicture(replaced);

    // The size comes from the loaded bitmap, scaled by the percentage.
    const int w = PercentRounded(surface->nWidth, scale);
    const int h = PercentRounded(surface->nHeight, scale);
    double x = 0, y = 0;
    EffectPosition(w, h, chara, Param(command, 1), Param(command, 2), Param(command, 3), Param(command, 4),
                   Param(command, 5), x, y);
    const int untilMode = Param(command, 8);
    const int frames = TenthsToFrames(Param(command, 9));
    const int hold = Param(command, 10);
    shown->Init(picture, x, y, w, h, Param(command, 11), Param(command, 6), scale, untilMode, frames, hold, hasId, id);
    if (!hold) return 0;
    // Waiting for a key sets no frame count; the frames mode waits the converted time.
    if (untilMode == kPictureUntilKey)
        scene.m_WaitState.SetGameWait(kWaitPicture, 1, 0, 0);
    else if (untilMode == kPictureForFrames)
        scene.m_WaitState.SetGameWait(kWaitPicture, 0, frames, 0);
    scene.RunModalWait();
    // After the wait the picture is taken out again.
    ErasePictureIfShown(&*shown);
    return 0;
}

int DoChangeScreenColor(cChara&, const cEdCommand& command) {
    Scene().SetScreenColor(command);
    return 0;
}

int DoChangeBackground(cChara&, const cEdCommand& command) {
    const int number = Param(command, 0);
    cSafeVector<cEdStageBack>& backs = g_LoadedStage.m_Backs;
    // Background numbers are 1-based; numbers outside the stage's list are ignored.
    if (number < 1 || number > backs.Size()) return 0;
    int32_t& shown = backs[static_cast<std::size_t>(number - 1)].m_ShowAtStart;
    // 0 shows, 1 hides, 2 toggles; other values change nothing.
    switch (Param(command, 1)) {
        case 0: shown = 1; break;
        case 1: shown = 0; break;
        case 2: shown = shown ? 0 : 1; break;
        default: break;
    }
    return 0;
}

int DoPlaySe(cChara& chara, const cEdCommand& command) {
    // With the on-screen-only flag, a sound from a character off screen is dropped.
    if (command.m_SoundOnScreenOnly && !chara.IsOnScreen()) return 0;
    Scene().PlayUserSe(Param(command, 0));
    return 0;
}

int DoPlayBgm(cChara&, const cEdCommand& command) {
    Scene().PlayStageMusic(Param(command, 0), Param(command, 1));
    return 0;
}
