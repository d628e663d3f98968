/*
 * Binds to the enter and exit events of the owning room modifier, pushes the effects onto the
 * entering player's pawn and keeps the returned handle, so that leaving the room or the end of
 * play can pop them. Under an owner of another class nothing is bound.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "RoomModifierGameplayEffectComponent.generated.h"

class APlayerController;
class ARoomModifier;
class UGameplayEffect;

// Puts gameplay effects on the local player's pawn while it is inside its room modifier's room.
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomModifierGameplayEffectComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditDefaultsOnly, Category = "Room Modifier")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffectClasses;

	const FCorvainGameplayEffectHandle& GetHandle() const { return Handle; }

private:
	// Both handlers must stay UFUNCTIONs, since dynamic delegates bind through reflection.
	UFUNCTION()
	void HandleEnterRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController);
	UFUNCTION()
	void HandleExitRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController);

	UPROPERTY(Transient)
	FCorvainGameplayEffectHandle Handle;
};
