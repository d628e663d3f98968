#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNMovementComponent.generated.h"

// The in-house base of the game's movement components: an enable switch the owner can turn off
// without deactivating it, and pool begin and end calls from a pooled owner (AZRNActor).
UCLASS(Abstract, ClassGroup = (ZRN))
class ZRNGAME_API UZRNMovementComponent : public UMovementComponent, public IZRNPoolInterface
{
	GENERATED_BODY()

public:
	// Initialised with its owner, so its updated component is the owner's root unless set.
	UZRNMovementComponent() { bWantsInitializeComponent = true; }
	explicit UZRNMovementComponent(const FObjectInitializer& ObjectInitializer)
		: UMovementComponent(ObjectInitializer)
	{
		bWantsInitializeComponent = true;
	}

	// Non-zero while the component may move its updated component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	uint8 bMovementEnabled = 1;

	bool IsMovementEnabled() const { return bMovementEnabled != 0; }
};
