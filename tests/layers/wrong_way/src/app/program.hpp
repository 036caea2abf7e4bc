// The program state, for the layer check's own test.
#pragma once
