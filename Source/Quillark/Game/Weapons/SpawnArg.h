#pragma once

#include "CoreMinimal.h"
#include "SpawnArg.generated.h"

// The kind of a spawn argument; stored as a 32-bit integer.
enum class ESpawnArgType : int32
{
	Invalid = 0,
	RandomRange = 1,
	RandomChoice = 2,
	Number = 3,
	Nested = 4,
	Bool = 5,
	String = 6,
	List = 7,
};

/*
 * A named, typed value that data files attach to a class to configure the objects of that class
 * when they are spawned: a constant, a random range, a random choice among the children, a text,
 * a list, or nested arguments for a referenced object or struct. The name is the target
 * property's, optionally with an element index ("UpgradeSlots[0]"). Children of RandomChoice and
 * List arguments carry the parent's name; children of Nested arguments their own.
 */
USTRUCT()
struct QUILLARK_API FSpawnArg
{
	GENERATED_BODY()

	FName Name;
	ESpawnArgType Type = ESpawnArgType::Invalid;
	double Value = 0.0;
	double MaxValue = 0.0;
	FString StringValue;
	TArray<FSpawnArg> Children;
};
