/*
 * Loads, loops, plays and stops the one wave sound an object holds. The three loads differ in
 * where their stream comes from and meet in LoadSound, which puts a new sound in place of the old.
 * The other actions do nothing while there is no sound.
 */
#include "runtime/actions/sound_actions.h"

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/wave_sound.h"

namespace {

// A new sound from the stream replaces the old one, and plays once until looped again.
void LoadSound(const ActionCall& call, CStreamFile& stream)
{
    call.object.m_value = 0;
    call.object.m_pWaveSound = std::make_unique<CWaveSound>();
    call.object.m_pWaveSound->LoadFromStream(&stream, call.dialog.GetHwnd());
}

}  // namespace

void Sound_Close(const ActionCall& call)
{
    if (!call.object.m_pWaveSound) return;
    call.object.m_value = 0;
    call.object.m_pWaveSound.reset();
}

void Sound_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    CDiskFile file;
    // A file that cannot be opened or is empty returns before LoadSound, so the sound already held
    // stays.
    if (!file.Open(path, CDiskFile::ModeRead | CDiskFile::ShareDenyWrite) || file.GetLength() <= 0) return;
    LoadSound(call, file);
}

void Sound_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    CMemoryFile* buffer = FindBufferFile(call, id);
    if (!buffer || buffer->GetLength() <= 0) return;
    // Loading moves the buffer's position, so it is saved here and restored afterwards for the
    // project's own reads.
    int64_t position = buffer->GetPosition();
    LoadSound(call, *buffer);
    buffer->Seek(position, CStreamFile::FromBegin);
}

void Sound_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    if (CMemoryFile* item = call.engine.OpenEmbeddedFile(name)) LoadSound(call, *item);
}

void Sound_SetLoop(const ActionCall& call)
{
    int value = call.ReadInt();
    // Only the switch is stored; it reaches the sound at the next Play, not one already playing.
    if (call.object.m_pWaveSound) call.object.m_value = SwitchedOn(value, call.object.m_value == 1) ? 1 : 0;
}

void Sound_Play(const ActionCall& call)
{
    if (call.object.m_pWaveSound) call.object.m_pWaveSound->Play(0, call.object.m_value == 1);
}

void Sound_Stop(const ActionCall& call)
{
    if (call.object.m_pWaveSound) call.object.m_pWaveSound->Stop();
}
