#pragma once

#include "CoreMinimal.h"

namespace AkAudioNames
{
	// The longest name the recorder keeps (events, parameters, states, switches, banks, buses).
	constexpr int32 MaxNameLength = 1024;

	// False, with one warning, for a name past MaxNameLength: the call it came with is refused.
	bool Accepts(const FString& Name);

	// What a log line names an object by: its name, or "nothing".
	FString Describe(const UObject* Object);
}
