// <AL/alext.h> for the web build: Emscripten's OpenAL has only the core headers. The engine names the
// loopback device of OpenAL Soft's ALC_SOFT_loopback for a silent output where no device opens; Emscripten
// does not offer it (alcGetProcAddress finds nothing), so the declarations are all it needs.
#pragma once

#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_SHORT_SOFT 0x1402

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
