#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Commandlet.generated.h"

// A tool run by the host instead of the game's frames ("-run=Name" runs the class
// "NameCommandlet"): its Main's answer is the process's exit status.
UCLASS(Abstract)
class ENGINE_API UCommandlet : public UObject
{
	GENERATED_BODY()

public:
	// Params: the host's command line.
	virtual int32 Main(const FString& Params) { return 0; }

	// The commandlet class run by "-run=Name" (its name with or without "Commandlet"), or null.
	static UClass* FindCommandletClass(const FString& Name);
};
