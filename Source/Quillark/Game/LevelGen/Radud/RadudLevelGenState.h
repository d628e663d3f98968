/*
 * Bundles a map pointer with eight rule arrays named like the global rule lists of
 * ARadudLevelGenActor, which keeps these bundles by integer key in GenStates.
 */
#pragma once

#include "CoreMinimal.h"
#include "RadudLevelGenState.generated.h"

class ULevelGenMap;
class URadudLocatorSelectRule;
class URadudMapDoorSelectRule;
class URadudRoomDoorSelectRule;
class URadudRoomSelectRule;

// A snapshot the generation script can go back to: a copy of the map and the global rules.
USTRUCT()
struct QUILLARK_API FRadudLevelGenState
{
	GENERATED_BODY()

	UPROPERTY()
	ULevelGenMap* Map = nullptr;

	// As reflected properties, the rule arrays keep their rules from being garbage collected while
	// the snapshot is reachable through the actor's GenStates.
	UPROPERTY()
	TArray<URadudMapDoorSelectRule*> GlobalPreMapDoorSelectRules;

	UPROPERTY()
	TArray<URadudMapDoorSelectRule*> GlobalPostMapDoorSelectRules;

	UPROPERTY()
	TArray<URadudRoomSelectRule*> GlobalPreRoomSelectRules;

	UPROPERTY()
	TArray<URadudRoomSelectRule*> GlobalPostRoomSelectRules;

	UPROPERTY()
	TArray<URadudRoomDoorSelectRule*> GlobalPreRoomDoorSelectRules;

	UPROPERTY()
	TArray<URadudRoomDoorSelectRule*> GlobalPostRoomDoorSelectRules;

	UPROPERTY()
	TArray<URadudLocatorSelectRule*> GlobalPreLocatorSelectRules;

	UPROPERTY()
	TArray<URadudLocatorSelectRule*> GlobalPostLocatorSelectRules;
};
