// A node source reaching its director, as the listed exception allows.
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
