#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "GameplayAbility.h"
#include "PlayerRelayTestTypes.generated.h"

// Counts the interaction animations it is asked to play.
UCLASS()
class UPlayerRelayTestAnimInstance : public UPlayerAnimInstance
{
	GENERATED_BODY()

public:
	// The character's events are content's to implement: this class implements them as content
	// would, by overriding their script bodies, and counts them.
	static void ImplementEvents()
	{
		UClass* Class = StaticClass();
		Class->SetScriptOverride(TEXT("DoorUnlocked"), [](UObject* Self, void*) { ++CastChecked<UPlayerRelayTestAnimInstance>(Self)->DoorUnlocks; });
		Class->SetScriptOverride(TEXT("LootBoxOpened"), [](UObject* Self, void*) { ++CastChecked<UPlayerRelayTestAnimInstance>(Self)->LootBoxOpens; });
		Class->SetScriptOverride(TEXT("Revived"), [](UObject* Self, void*) { ++CastChecked<UPlayerRelayTestAnimInstance>(Self)->Revivals; });
		Class->SetScriptOverride(TEXT("HardLand"), [](UObject* Self, void* Parms) {
			UPlayerRelayTestAnimInstance* Anim = CastChecked<UPlayerRelayTestAnimInstance>(Self);
			Anim->HardLandings.Add(*static_cast<const float*>(Parms));
		});
	}

	int32 DoorUnlocks = 0;
	int32 LootBoxOpens = 0;
	int32 Revivals = 0;
	// The hardness of each hard landing.
	TArray<float> HardLandings;
};

// Known to the pockets' select-and-consume input by its class name alone.
UCLASS()
class UGA_Consume_C : public UGameplayAbility
{
	GENERATED_BODY()
};
