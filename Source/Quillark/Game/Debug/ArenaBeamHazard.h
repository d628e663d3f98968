#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/BeamHazardBase.h"
#include "ArenaBeamHazard.generated.h"

class UHazardWeaponComponent;

// A test map's beam hazard: its weapon's gun rides on it and fires while the hazard is on.
UCLASS()
class QUILLARK_API AArenaBeamHazard : public ABeamHazardBase
{
	GENERATED_BODY()

public:
	AArenaBeamHazard();

	virtual void BeginPlay() override;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Beam")
	UHazardWeaponComponent* Weapon = nullptr;

protected:
	virtual void OnRep_bHazardActive() override;
};
