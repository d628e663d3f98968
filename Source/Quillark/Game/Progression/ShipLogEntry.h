#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "ShipLogEntry.generated.h"

class UCorvainSaveGame;
struct FPersistentThingStatistics;

USTRUCT(BlueprintType)
struct QUILLARK_API FShipLogTextPair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FName KeyName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FText Key;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FText Value;
};

// What an entry shows once the player has met its thing Tier times.
USTRUCT(BlueprintType)
struct QUILLARK_API FShipLogEntryTier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	int32 Tier = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FText Description;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FText AdditionalText;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	TSoftObjectPtr<UObject> Voice;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	float Duration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	TSoftObjectPtr<UObject> StaticMesh;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	TSoftObjectPtr<UObject> Texture;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	TArray<FShipLogTextPair> LocalizedKeyValues;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ShipLog")
	FString StringData;
};

// One entry of the ship's log: its texts and media per tier, the tier reached following how
// often the player met its thing (the counter of the save game's thing statistics under Id; -1
// without a save game or a record). Tiers stay in the file's order, not sorted by their numbers;
// the tier chosen for a value is the one with the largest number not above it, the first on a tie.
UCLASS(BlueprintType)
class QUILLARK_API UShipLogEntry : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetCurrentTier() const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetCurrentTierIndex() const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetCurrentTierData(FShipLogEntryTier& OutTier) const;
	// Empty without a save, a counter or a tier that qualifies.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	FText GetCurrentDescription() const;
	// The first pair of the current tier whose KeyName is Key.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetCurrentTierKeyValue(FName Key, FText& OutKey, FText& OutValue) const;
	// How far the counter is from the current tier to the next, 0 to 1.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	float GetCurrentTierProgress() const;
	// The counter (or CountOverride when not negative) and the tier number it works towards,
	// the count no larger than that number.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	void GetTotalTierProgress(int32& Count, int32& Required, int32 CountOverride) const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	FText GetDescription(int32 Value) const;
	// The first tier numbered exactly InTier.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTier(int32 InTier, FShipLogEntryTier& OutTier) const;
	// The tier chosen for the value InTier.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTierData(int32 InTier, FShipLogEntryTier& OutTier) const;
	// Where GetTierData's tier stands in Tiers; -1 when none.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetTierIndex(int32 InTier) const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTierIndexData(int32 TierIndex, FShipLogEntryTier& OutTier) const;
	// The first tier's number; -1 without tiers.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetFirstTier() const;
	// The largest tier number, at least 0.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetMaxTier() const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetTierCount() const { return Tiers.Num(); }

	// The thing-statistics record of Id in the save game; null without either.
	const FPersistentThingStatistics* FindThingRecord() const;
	// The save game of the game instance a log object lives under, whatever world is loaded.
	static const UCorvainSaveGame* FindSaveGame(const UObject& LogObject);

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	FName Id;

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	FName Group;

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	FText Name;

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	TArray<FShipLogEntryTier> Tiers;

	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	TSet<FName> Duplicates;

	// Orders group queries; 0 when the file gives none.
	int32 Index = 0;

private:
	// The counter, -1 without a save game or a record.
	int32 GetCounter() const;
};
