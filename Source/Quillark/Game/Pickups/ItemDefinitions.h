#pragma once

#include "CoreMinimal.h"

class FJsonObject;

// Reads the meta-modifier definitions afresh from "Artefacts.json" and "WeaponVariations.json"
// (objects keyed by code name) into the process-wide definition map.
QUILLARK_API void LoadItemDefinitions();

// The definition read under that code name, or null.
QUILLARK_API TSharedPtr<FJsonObject> FindItemDefinitionData(FName CodeName);
QUILLARK_API int32 GetNumItemDefinitions();
