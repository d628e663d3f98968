#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InteractionManagerComponent.generated.h"

class APawn;
class UDiscoverableComponent;

// Which of the player's two interaction buttons acts.
UENUM(BlueprintType)
enum class EInteractMode : uint8
{
	Primary = 0,
	Secondary = 1,
	None = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractionDiscoverySignature, UDiscoverableComponent*, Discoverable);

// The local player's interactions: what the player focuses, and the press and release of the
// interaction and discovery buttons that the player pawn forwards.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInteractionManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The interaction button went down (bPressed) or up.
	virtual void LocalDoInteract(bool bPressed, EInteractMode Mode) {}
	// The discovery button went down (bPressed) or up.
	virtual void LocalDoDiscover(bool bPressed) {}
	// A pawn of the local player took or left its controller.
	virtual void LocalPlayerPossessed(APawn* Pawn) {}
	virtual void LocalPlayerUnpossessed(APawn* Pawn) {}

	bool IsInteractionInProgress() const { return bInteractionInProgress; }
	// A secondary interaction currently owns the secondary-interact input.
	bool IsSecondaryInteractInterceptingInput() const { return bSecondaryInteractInterceptingInput; }
	void SetSecondaryInteractInterceptingInput(bool bIntercepting) { bSecondaryInteractInterceptingInput = bIntercepting; }
	// Seconds the current interaction must be held.
	float GetRequiredInteractionDelay() const { return RequiredInteractionDelay; }

	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractionDiscoverySignature OnBeginDiscovery;

	UPROPERTY(BlueprintAssignable, Category = "Interaction")
	FInteractionDiscoverySignature OnEndDiscovery;

	// The discoverable the player looks at.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	UDiscoverableComponent* FocusDiscoverable = nullptr;

	// The interactable the player looks at.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	UActorComponent* FocusedInteractable = nullptr;

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	bool bInteractionInProgress = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	float RequiredInteractionDelay = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Interaction")
	bool bSecondaryInteractInterceptingInput = false;
};
