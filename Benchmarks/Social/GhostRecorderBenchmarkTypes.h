#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GhostRecorderBenchmarkTypes.generated.h"

// The recorder on a clock the benchmark advances a 60th of a second a frame, so that its ring
// fills to ten seconds however fast the frames run.
UCLASS()
class USteppedClockGhostRecorder : public USocialGhostRecorderComponent
{
	GENERATED_BODY()

public:
	double Now = 0.0;

protected:
	virtual double GetSnapshotTime() const override { return Now; }
};

// A gun and a sword as content would make them: the abstract classes, made concrete.
UCLASS()
class ARecorderBenchmarkGun : public APlayerGun
{
	GENERATED_BODY()
};

UCLASS()
class ARecorderBenchmarkSword : public AMeleeWeaponBase
{
	GENERATED_BODY()
};
