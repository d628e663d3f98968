#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PlayerFellOutOfWorldComponent.generated.h"

UENUM(BlueprintType)
enum class EPlayerFellOutOfWorldState : uint8
{
	Idle = 0,
	Preprocess = 1,
	Process = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FFellOutOfWorldPhaseSignature);

class UDamageType;

// The player's fall out of the world: its state and the three moments others follow (the fall
// starts, the player is back on safe ground, the sequence is over).
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerFellOutOfWorldComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// The character fell out of the world: a living player is put back at its safe location,
	// facing the place of the fall, at once (no phases, fades or fall damage yet). A fall while one
	// is handled is ignored.
	UFUNCTION()
	void FellOutOfWorld(const UDamageType* DamageType);

	EPlayerFellOutOfWorldState GetState() const { return State; }
	bool IsIdle() const { return State == EPlayerFellOutOfWorldState::Idle; }

	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldStart;
	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldTeleported;
	UPROPERTY(BlueprintAssignable, Category = "FellOutOfWorld")
	FFellOutOfWorldPhaseSignature OnFellOutOfWorldComplete;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "FellOutOfWorld")
	EPlayerFellOutOfWorldState State = EPlayerFellOutOfWorldState::Idle;
};
