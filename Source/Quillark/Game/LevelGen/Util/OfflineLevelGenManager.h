#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "OfflineLevelGenManager.generated.h"

/**
 * Fills the layout cache when a level runs as a tool. So far it holds what its console
 * variables and the game mode's options decide: how many maps each pattern makes and which
 * data-table rows it uses.
 */
UCLASS()
class QUILLARK_API AOfflineLevelGenManager : public AActor
{
	GENERATED_BODY()

public:
	AOfflineLevelGenManager();

	// FilterNames from "ZRN.OfflineLevelGenFilter" and the option "OfflineLevelGenFilter", both
	// split at '+', empty parts dropped. The names only ever select data-table rows.
	void ParseFilterOptions();
	// NumberOfMapsOverride from "ZRN.OfflineLevelGenNumMaps", at least 0, raised by a larger
	// numeric option "OfflineLevelGenNumMaps".
	void ParseNumberOfMapsOverride();

	int32 GetNumberOfMapsOverride() const { return NumberOfMapsOverride; }
	const TArray<FName>& GetFilterNames() const { return FilterNames; }

private:
	// The options string of the world's authority game mode, as a map URL's "?Key=Value".
	FString GetGameModeOptions() const;

	// When at least 1, the maps every pattern makes instead of its own count.
	int32 NumberOfMapsOverride = 0;
	// The table rows to generate; empty means all.
	TArray<FName> FilterNames;
};
