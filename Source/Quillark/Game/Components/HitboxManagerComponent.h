#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HitboxManagerComponent.generated.h"

// The hitboxes of a character's attack animations.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitboxManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// A dodge now would be critical: the attack's critical dash window is open.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Hitbox")
	bool bIsCriticalDashAvailable = false;
};
