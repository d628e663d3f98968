#pragma once

#include "CoreMinimal.h"
#include "Game/Components/SoftCollisionComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "CharacterSoftCollisionComponent.generated.h"

class ACorvainCharacter;

/*
 * Keeps characters from standing inside each other: its overlaps are the characters whose soft
 * collision shapes overlap its owner's (push origins as the other actor gives them), and a push
 * moves its owner through the game's movement as a direct velocity, taken back on the ground when
 * it would leave the walkable floor.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCharacterSoftCollisionComponent : public USoftCollisionComponent
{
	GENERATED_BODY()

public:
	virtual void RegisterOwner(ACorvainCharacter* Character) { CharacterOwner = Character; }
	ACorvainCharacter* GetOwnerCharacter() const { return CharacterOwner.Get(); }

	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime) override;

protected:
	virtual void UpdateSoftCollisionInstances() override;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	TWeakObjectPtr<ACorvainCharacter> CharacterOwner;
};
