// A record module that reaches up into the program state, and asks which system it runs on
// outside the platform module: the layer check must refuse both.
#pragma once

#include "app/program.hpp"

#ifdef _WIN32
#endif
