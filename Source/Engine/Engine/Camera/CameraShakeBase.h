#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CameraShakeBase.generated.h"

UENUM(BlueprintType)
enum class ECameraShakePlaySpace : uint8
{
	CameraLocal,
	World,
	UserDefined,
};

// A camera shake started on a player's camera. Nothing moves a camera here: the shake keeps how
// it was started, and it ends when stopped (or after Duration seconds when that is above 0).
UCLASS(Abstract, Blueprintable)
class ENGINE_API UCameraShakeBase : public UObject
{
	GENERATED_BODY()

public:
	// Seconds the shake lasts; 0 or less lasts until stopped.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "CameraShake")
	float Duration = 0.f;

	// A single-instance shake is restarted rather than started twice.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "CameraShake")
	bool bSingleInstance = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "CameraShake")
	float ShakeScale = 1.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "CameraShake")
	ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal;

	FRotator UserPlaySpaceRot = FRotator::ZeroRotator;
	float ElapsedTime = 0.f;
	bool bStopped = false;

	bool IsFinished() const { return bStopped || (Duration > 0.f && ElapsedTime >= Duration); }
};
