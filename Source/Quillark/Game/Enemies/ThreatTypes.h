#pragma once

#include "CoreMinimal.h"
#include "ThreatTypes.generated.h"

// What kind of danger a threat is.
UENUM(BlueprintType)
enum class EThreatType : uint8
{
	MELEE = 0,
	RANGE = 1,
	BULLET = 2,
	BEAM = 3,
	DAMAGESHAPE = 4,
};

// How serious a threat is.
UENUM(BlueprintType)
enum class EThreatLevel : uint8
{
	NONE = 0,
	LOW = 1,
	MEDIUM = 2,
	HIGH = 3,
	PRAY_GOD = 4,
};

// One reported threat, kept until the threat manager's next processed frame.
USTRUCT()
struct QUILLARK_API FThreatData
{
	GENERATED_BODY()

	// Who reports it; an actor component's owning actor counts as the source.
	UPROPERTY()
	UObject* OwnerObject = nullptr;
	// Whom it is aimed at; null for anyone.
	UPROPERTY()
	UObject* TargetObject = nullptr;
	EThreatType Type = EThreatType::MELEE;
	FVector WorldLocation = FVector::ZeroVector;
	// Its direction of travel; only whether it is zero matters of its length.
	FVector WorldVelocity = FVector::ZeroVector;
	EThreatLevel ThreatLevel = EThreatLevel::NONE;
};
