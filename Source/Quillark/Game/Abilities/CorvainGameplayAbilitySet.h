#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "CorvainGameplayAbilitySet.generated.h"

class UGameplayAbility_Corvain;

// One ability to give and the level it is given at.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainGameplayAbilityBindInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Abilities")
	TSubclassOf<UGameplayAbility_Corvain> GameplayAbilityClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Abilities")
	int32 AbilityLevel = 0;
};

// Abilities given together, in order, e.g. a character's defaults.
UCLASS(BlueprintType)
class QUILLARK_API UCorvainGameplayAbilitySet : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Abilities")
	TArray<FCorvainGameplayAbilityBindInfo> Abilities;
};
