/*
 * Defines the version key and registers its latest number with the engine.
 */
#include "CorvainCustomVersion.h"

#include "Serialization/CustomVersion.h"

// Archives store versions under this key, so a changed value would no longer match existing data.
const FGuid FCorvainCustomVersion::GUID(0xB1D66F91, 0x096244F6, 0xB6BDC31B, 0x04B53C5B);

// Registered while the module is loaded.
static FCustomVersionRegistration GRegisterCorvainCustomVersion(FCorvainCustomVersion::GUID, FCorvainCustomVersion::LatestVersion, TEXT("CorvainCustomVersion"));
