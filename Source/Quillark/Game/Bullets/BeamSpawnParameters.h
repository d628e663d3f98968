#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/DamageParams.h"
#include "Templates/SubclassOf.h"
#include "BeamSpawnParameters.generated.h"

class AEffectContainer;
class UAkAudioEvent;

UENUM(BlueprintType)
enum class EBeamType : uint8
{
	UNKNOWN = 0,
	DirectBeam = 1,
};

// The description of one beam: its damage and collision (the base), looks, sounds and reach.
USTRUCT(BlueprintType)
struct QUILLARK_API FBeamSpawnParameters : public FDamageParams
{
	GENERATED_BODY()

	FBeamSpawnParameters();

	// Who the beam's damage comes from: Source is the actor holding the beam; the instigator is
	// its instigating character when that is a live character, else the holder's own owner (or
	// the holder itself without one) and that actor's instigating controller.
	void FillDamageOrigin(AActor* Holder);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	EBeamType BeamType = EBeamType::UNKNOWN;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	uint8 bDestroyWhenSourceDies : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	FName BeamPfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	TSubclassOf<AEffectContainer> MuzzleFlashEffect;

	// Used when BeamImpactEffect is not an effect container.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	FName BeamImpactPfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	TSubclassOf<AEffectContainer> BeamImpactEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* BeamSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* BeamStopEvent = nullptr;

	// Keeps the body sound this fraction of the beam away from both ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float BeamSoundPositionBufferPercent = 0.1f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* MuzzleSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* MuzzleSoundStopEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* ImpactSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* ImpactSoundStopEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* DeactivationSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	FVector Origin = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	FRotator Direction = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float MaxDistance = 0.f;

	// The length grows by the square of ExtendSpeed x dt a frame; 0 is full length at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float ExtendSpeed = 0.f;

	// Seconds of a thin warning beam that deals no damage.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float PreviewDuration = 0.f;

	// Shrink rate of the radius when switched off; 0 or less switches off at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float DisappearSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	bool bGeneratesThreat = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	FLinearColor Color = FLinearColor(1.f, 0.f, 0.072272f, 1.f);

	// After a hit, a line trace finds where the beam really ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	bool bExtendBeamUntilLineHit = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	bool bExtendBeamFromHighestZ = false;

	UPROPERTY(BlueprintReadOnly, Category = "Beam")
	int32 FiringEventId = 0;
};
