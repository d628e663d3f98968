#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/RecordedCalls.h"
#include "ZRNFogData.h"
#include "ZRNFogModifierComponent.generated.h"

// One call a fog modifier was asked, for tests to read back in order.
struct ZRNFLORA_API FZRNFogModifierCall
{
	enum class EKind : uint8
	{
		TrackedLocation,
		ResetInterpolation,
	};
	EKind Kind = EKind::TrackedLocation;
	FVector Location = FVector::ZeroVector;
};

/**
 * A fog modifier of the flora plug-in: while active it takes the level's fog over with its two
 * blocks, blending over BlendDuration, and, with point tracking on, centres its height fog on a
 * tracked location. The fog renderer is outside this system: the modifier keeps what it was set
 * to (and a script of its location and interpolation calls) for tests to read.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UZRNFogModifierComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Which modifier wins where several are active; a higher one does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	int32 Priority = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	float BlendDuration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	float InterpSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNAtmosphericFogData AtmosphericFog;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fog")
	FZRNExponentialHeightFogData ExponentialHeightFog;

	UFUNCTION(BlueprintCallable, Category = "Fog")
	void SetTrackedLocation(const FVector& Location);
	FVector GetTrackedLocation() const { return TrackedLocation; }

	UFUNCTION(BlueprintCallable, Category = "Fog")
	void SetPointTracking(bool bEnabled) { bPointTracking = bEnabled; }
	bool IsPointTracking() const { return bPointTracking; }

	// Jumps the blend to its end, so the next change shows at once.
	UFUNCTION(BlueprintCallable, Category = "Fog")
	void ResetModifierInterpolation();

	const TRecordedCalls<FZRNFogModifierCall>& GetCalls() const { return Calls; }

private:
	FVector TrackedLocation = FVector::ZeroVector;
	bool bPointTracking = false;
	TRecordedCalls<FZRNFogModifierCall> Calls{1024};
};
