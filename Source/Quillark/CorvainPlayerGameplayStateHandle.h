#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainPlayerGameplayStateHandle.generated.h"

class ABasePlayerCharacter;
class APlayerController;
class UCameraModifier_ZRNPreset;

// What PushPlayerGameplayState put on a player: its effects and its camera preset, for
// PopPlayerGameplayState to take off again.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainPlayerGameplayStateHandle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay State")
	TWeakObjectPtr<ABasePlayerCharacter> PlayerCharacter;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay State")
	TWeakObjectPtr<APlayerController> PlayerController;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay State")
	TWeakObjectPtr<UCameraModifier_ZRNPreset> CameraModifier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay State")
	FCorvainGameplayEffectHandle EffectHandle;
};
