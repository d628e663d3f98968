#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"

// The cheats' reports: a line on the engine's screen (no key, newest on top), which a headless
// run cannot show, so each also goes to the log as "Screen: <text>".
namespace CorvainCheatMessages
{
	QUILLARK_API void Show(const FString& Text, const FColor& Colour, float Seconds);
	// A line for the log only (a refusal, say).
	QUILLARK_API void Log(const FString& Text);
}
