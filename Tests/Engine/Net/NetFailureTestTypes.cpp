#include "NetFailureTestTypes.h"
