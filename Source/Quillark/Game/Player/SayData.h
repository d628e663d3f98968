#pragma once

#include "CoreMinimal.h"

class FJsonValue;

// Reads the dialogue file "Say.json" (its "sequences" object: sequence name to its array of
// entries) into the process-wide dialogue map. Once loaded, a call without bForce does nothing.
QUILLARK_API void LoadSayData(bool bForce);

// The entries of a dialogue sequence, or null.
QUILLARK_API const TArray<TSharedPtr<FJsonValue>>* FindSaySequence(FName SequenceName);
