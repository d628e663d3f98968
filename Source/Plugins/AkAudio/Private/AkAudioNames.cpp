/*
 * Screens names by length before they are recorded and gives log lines a printable object name.
 */
#include "AkAudioNames.h"

#include "AkAudioDevice.h"

namespace AkAudioNames
{
	bool Accepts(const FString& Name)
	{
		if (Name.Len() <= MaxNameLength)
		{
			return true;
		}
		// Only the first 32 characters are logged, which bounds the line.
		UE_LOG(LogAkAudio, Warning, TEXT("refused a name of %d characters (at most %d): %s..."), Name.Len(), MaxNameLength, *Name.Left(32));
		return false;
	}

	FString Describe(const UObject* Object)
	{
		return Object != nullptr ? Object->GetName() : FString(TEXT("nothing"));
	}
}
