#include "Game/SuspendAndResume/MediaData.h"
