/*
 * Writes the cheats' text to the screen and the log, or to the log alone; without an engine, Show
 * returns before doing either.
 */
#include "Game/Debug/CorvainCheatMessages.h"

#include "Engine/Engine.h"

DEFINE_LOG_CATEGORY_STATIC(LogCorvainCheats, Log, All);

namespace CorvainCheatMessages
{
	void Show(const FString& Text, const FColor& Colour, float Seconds)
	{
		if (GEngine == nullptr)
		{
			return;
		}
		GEngine->AddOnScreenDebugMessage(-1, Seconds, Colour, Text);
		UE_LOG(LogCorvainCheats, Log, TEXT("Screen: %s"), *Text);
	}

	void Log(const FString& Text)
	{
		UE_LOG(LogCorvainCheats, Log, TEXT("%s"), *Text);
	}
}
