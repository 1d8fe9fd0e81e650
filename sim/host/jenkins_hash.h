// The game's hash of names now lives with the world model, which answers it.
#pragma once

#include "sim/world/jenkins_hash.h"
