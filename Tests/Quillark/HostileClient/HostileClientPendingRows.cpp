// The server calls whose rows are still being written: none now. A new server call gets its
// row with the call; one added here waits for it, and the enumeration test fails for a call
// that is here and has a row.
#include "HostileClientTest.h"
