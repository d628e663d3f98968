#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "ShipLogEntry.generated.h"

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
// often the player met its thing (the save game's thing statistics under Id). Tiers stay in the
// table's order, not sorted by their numbers.
UCLASS(BlueprintType)
class QUILLARK_API UShipLogEntry : public UObject
{
	GENERATED_BODY()

public:
	// The first tier numbered exactly InTier.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTier(int32 InTier, FShipLogEntryTier& OutTier) const;
	// The tier with the largest number not above InTier (the first on a tie).
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTierData(int32 InTier, FShipLogEntryTier& OutTier) const;
	// Where GetTierData's tier stands in Tiers; -1 when none.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	int32 GetTierIndex(int32 InTier) const;
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	bool GetTierIndexData(int32 TierIndex, FShipLogEntryTier& OutTier) const;
	// The description of the tier the player's counter reached; empty without a save, a counter or
	// a tier that qualifies.
	UFUNCTION(BlueprintPure, Category = "ShipLog")
	FText GetCurrentDescription() const;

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

	// Position in the log file; orders query results.
	UPROPERTY(BlueprintReadOnly, Category = "ShipLog")
	int32 Index = 0;
};
