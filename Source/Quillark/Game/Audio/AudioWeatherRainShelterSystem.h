#pragma once

#include "CoreMinimal.h"
#include "AsyncRaycastHelperLibrary.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "AudioWeatherRainShelterSystem.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UAkGameObject;

// A physical surface and the audio material name content gives it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSurfaceToAudioMaterial
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Audio")
	TEnumAsByte<EPhysicalSurface> Surface = SurfaceType_Default;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Audio")
	FName AudioMaterialName;
};

// The native half of a shelter's weather emitters, whose frame flow content drives: it lays out
// vertical rays along each emitter's direction (several candidate distances under cover, one in
// the open), picks each emitter's first landing within the height thresholds around the root,
// moves the emitters there (eased when near, snapped with a fresh event when far) and tells each
// emitter how well its actual direction from the root agrees with its planned one.
UCLASS(ClassGroup = (Audio), Blueprintable, config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAudioWeatherRainShelterSystem : public UActorComponent
{
	GENERATED_BODY()

public:
	UAudioWeatherRainShelterSystem();

	// The game parameter of an emitter's direction agreement, 0 (opposite) to 1 (as planned).
	static const TCHAR* const DotProductParameter;

	UFUNCTION(BlueprintCallable, Category = "Audio")
	void SetupAudioRaycasts(int32 RangeMin, int32 RangeMax, int32 NoOfEmitters, int32 MaxNoOfDistanceChecks, const TArray<float>& Distances, const TArray<FVector>& RaycastPositions);
	UFUNCTION(BlueprintCallable, Category = "Audio")
	void ParseAudioRaycasts(int32 RangeMin, int32 RangeMax, int32 NoOfEmitters, int32 MaxNoOfDistanceChecks, UPARAM(ref) TArray<FVector>& ValidPositionsArray, int32 BelowRootThreshold,
		int32 AboveRootThreshold, UPARAM(ref) TArray<TEnumAsByte<EPhysicalSurface>>& Materials, const TArray<FVector>& RaycastPositions, const TArray<UAkComponent*>& Emitters, UAkAudioEvent* AkEvent);

	void UpdateEmitterPositionCPP(UAkGameObject* Emitter, const FVector NewPosition, UAkAudioEvent* AkEvent);
	void FindDotProductOfNewPositionAndIntendedCPP(UAkComponent* Emitter, const FVector PlannedDirection);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FVector RootPosition = FVector::ZeroVector;
	// Under cover each emitter gets MaxNoOfDistanceChecks rays instead of one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool bIsRootCovered = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float RainfallRayLength = 0.f;
	// Where parsing reads in Raycasts; the caller resets it with each new batch.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	int32 CurrentIndex = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool bSetMaterialSwitch = false;
	// The direction agreement last sent, per emitter.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Audio")
	TMap<UAkComponent*, float> AkCompDotProducts;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float RainfallRayHeight = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float EmitterGroundHeightOffset = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float VerticalLerpRate = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float HorizontalLerpRate = 0.f;
	// From this distance on an emitter snaps instead of easing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float LerpOrSnapDistanceThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool bSetDotProductRTPC = false;
	// The prepared rays and, once traced, their results.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	TArray<FAsyncRaycast> Raycasts;

private:
	// The rays each emitter gets, and the emitters in range (First to End - 1).
	int32 RaysPerEmitter(int32 MaxNoOfDistanceChecks) const;
};
