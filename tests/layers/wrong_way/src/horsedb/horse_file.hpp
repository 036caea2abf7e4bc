// A record module that reaches up into the program state: the layer check must refuse it.
#pragma once

#include "app/program.hpp"
