#pragma once
// The sound libraries (SDL2, SDL2_mixer and FluidSynth), loaded when sound is first wanted rather
// than with the program: with what they load in turn they are half the libraries of the program,
// and loading them with it cost a good part of the start before its first line ran.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <string>

namespace dws::libs {

struct Api {
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_ChannelFinished) Mix_ChannelFinished;
    decltype(&::Mix_HookMusic) Mix_HookMusic;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_Playing) Mix_Playing;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW;
    decltype(&::Mix_Volume) Mix_Volume;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel;
    decltype(&::fluid_set_log_function) fluid_set_log_function;
    decltype(&::new_fluid_settings) new_fluid_settings;
    decltype(&::delete_fluid_settings) delete_fluid_settings;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum;
    decltype(&::fluid_settings_setint) fluid_settings_setint;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr;
    decltype(&::new_fluid_synth) new_fluid_synth;
    decltype(&::delete_fluid_synth) delete_fluid_synth;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off;
    decltype(&::fluid_synth_system_reset) fluid_synth_system_reset;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float;
    decltype(&::new_fluid_player) new_fluid_player;
    decltype(&::delete_fluid_player) delete_fluid_player;
    decltype(&::fluid_player_add) fluid_player_add;
    decltype(&::fluid_player_set_loop) fluid_player_set_loop;
    decltype(&::fluid_player_play) fluid_player_play;
    decltype(&::fluid_player_stop) fluid_player_stop;
    decltype(&::fluid_player_get_status) fluid_player_get_status;
    decltype(&::fluid_is_midifile) fluid_is_midifile;
    // The OpenMP runtime's thread count setter, when FluidSynth brought one.
    void (*omp_set_num_threads)(int);
};

// Starts loading the libraries on a thread of their own; the first call of api() waits for it.
void preload();
// The libraries' functions, loaded on the first call; null when one could not be loaded (why says
// which and why).
const Api* api(std::string* why = nullptr);

}  // namespace dws::libs
