#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "WeaponManagerComponent.generated.h"

// The weapons a character carries and the weapon it fires. Enemies set theirs up from their settings asset.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UWeaponManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Sets the weapons up from the owner's settings asset. The enemy weapons are not built yet, so
	// there is nothing to set up.
	void ApplyWeaponSettings() {}
};
