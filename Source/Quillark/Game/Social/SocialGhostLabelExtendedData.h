#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialGhostLabelExtendedData.generated.h"

// What a ghost's HUD label shows beyond its texts: the clarity line and the chance of a trap.
UCLASS(BlueprintType)
class QUILLARK_API USocialGhostLabelExtendedData : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	bool bShowClarity = false;

	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	bool bShowTrapProbability = false;

	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	float TrapProbability = 0.f;
};
