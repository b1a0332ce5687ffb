/*
 * Loads MIDI data into a player owned by the object and forwards playback requests to it. The
 * three load handlers differ only in where the bytes come from and all end in Load, which replaces
 * the player. Commands and state queries mostly answer "1" or "0", with "0" also for an object
 * without a player. Loop, tempo and volume can be set only while a player exists, and a new load
 * starts with a fresh player, so they belong after loading.
 */
#include "runtime/actions/midi_actions.h"

#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/services/midi_player.h"

namespace {

// Null before the first load, after a close, and after a load whose source was missing or empty.
CMidiPlayer* PlayerOf(const ActionCall& call)
{
    return call.object.m_pMidiPlayer.get();
}

// The old player goes first, whatever happens next; a source that is missing or empty leaves
// the object without one.
void Load(const ActionCall& call, bool found, const std::string& bytes)
{
    // Every early exit and a failed parse leave this answer in place; only a successful load
    // overwrites it.
    call.SetResult("0");
    call.object.m_pMidiPlayer.reset();
    if (!found || bytes.empty()) return;
    call.object.m_pMidiPlayer = std::make_unique<CMidiPlayer>();
    // The player takes the bytes as unsigned char, so they are copied once and then moved in.
    std::vector<unsigned char> file(bytes.begin(), bytes.end());
    if (call.object.m_pMidiPlayer->Load(std::move(file), nullptr)) call.SetResult("1");
}

void Answer(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

}  // namespace

void MidiPlayer_Close(const ActionCall& call)
{
    // Answered before the reset, since afterwards there would be no player to tell a real close
    // from an idle one.
    Answer(call, PlayerOf(call) != nullptr);
    call.object.m_pMidiPlayer.reset();
}

void MidiPlayer_GetTempo(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    // Here and for the volume, -1 marks a missing player, since 0 is a volume that can be set.
    call.SetResultInt(player ? static_cast<int>(player->GetTempo()) : -1);
}

void MidiPlayer_GetVolume(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    call.SetResultInt(player ? player->GetVolume() : -1);
}

void MidiPlayer_IsPaused(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->IsPaused());
}

void MidiPlayer_IsPlaying(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->IsPlaying());
}

void MidiPlayer_LoadFile(const ActionCall& call)
{
    std::string path, bytes;
    call.Read(path);
    // Load runs even when reading failed, so a bad path still removes the previous player.
    bool found = ReadWholeDiskFile(path, bytes);
    Load(call, found, bytes);
}

void MidiPlayer_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    std::string bytes;
    bool found = ReadWholeBuffer(call, id, bytes);
    Load(call, found, bytes);
}

void MidiPlayer_LoadEmbedded(const ActionCall& call)
{
    std::string name, bytes;
    call.Read(name);
    bool found = ReadWholeEmbedded(call, name, bytes);
    Load(call, found, bytes);
}

void MidiPlayer_Pause(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->Pause());
}

void MidiPlayer_Play(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    // Play takes the loop flag as an argument; passing the current one back keeps what
    // MidiPlayer_SetLoop chose.
    Answer(call, player && player->Play(player->GetLoop()));
}

void MidiPlayer_Resume(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->Resume());
}

void MidiPlayer_Rewind(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->RewindTracks());
}

void MidiPlayer_SetLoop(const ActionCall& call)
{
    int value = call.ReadInt();
    // The present loop state goes in too, so the new state can depend on it as well as on the
    // value.
    if (CMidiPlayer* player = PlayerOf(call)) player->SetLoop(SwitchedOn(value, player->GetLoop()));
}

void MidiPlayer_SetTempo(const ActionCall& call)
{
    int percent = call.ReadInt();
    // Zero and negative values become 1, so -20 sets 1 percent; no upper limit is applied here.
    if (CMidiPlayer* player = PlayerOf(call)) player->SetTempo(percent > 0 ? static_cast<uint32_t>(percent) : 1);
}

void MidiPlayer_SetVolume(const ActionCall& call)
{
    int percent = call.ReadInt();
    // Negative values become 0 before the conversion; cast directly, -1 would turn into a huge
    // unsigned volume.
    if (CMidiPlayer* player = PlayerOf(call)) player->SetVolume(percent > 0 ? static_cast<uint32_t>(percent) : 0);
}

void MidiPlayer_Stop(const ActionCall& call)
{
    CMidiPlayer* player = PlayerOf(call);
    Answer(call, player && player->Stop(true));
}
