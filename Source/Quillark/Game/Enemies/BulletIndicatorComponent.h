#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Templates/SharedPointer.h"
#include "BulletIndicatorComponent.generated.h"

class APlayerController;
class UCurveFloat;
class UMaterialInterface;
class UStaticMesh;
class UStaticMeshComponent;
struct FBulletInstance;

/**
 * Markers around the locally controlled player, one toward each tracked threat, fading in while
 * the threat is confirmed every frame and out once it is not. A pool of at most 128 marker
 * records; a record freed when its marker is transparent keeps its mesh for the next threat.
 * Nothing fills the threat table yet: a producer would take an index from GetIndicatorIndex, add
 * its threat with it, start the marker fading in and confirm it every frame.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBulletIndicatorComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxIndicators = 128;

	enum class EIndicatorState : uint8
	{
		Free = 0,
		FadingIn = 1,
		Shown = 2,
		FadingOut = 3,
	};

	struct FIndicator
	{
		UStaticMeshComponent* Mesh = nullptr;
		float Opacity = 0.f;
		EIndicatorState State = EIndicatorState::Free;
		// The frame flag of the tick that last confirmed it.
		uint8 ConfirmedFrame = 0;
	};

	UBulletIndicatorComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	const TArray<FIndicator>& GetIndicators() const { return Indicators; }

	// The distance that maps to 1 on the scale curve.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	float BulletDetectionDistance = 1500.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	UStaticMesh* IndicatorMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	UMaterialInterface* IndicatorMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	FName MaterialOpacityParameterName = TEXT("OpacityMultiplier");
	// Set to 1 on every placement.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	FName MaterialThreatLevelParameterName = TEXT("ThreatLevel");
	// Opacity a second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	float VisibilityInterpSpeed = 5.f;
	// In the frame whose X axis points at the threat.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	FVector IndicatorOffset = FVector(75.f, 0.f, 0.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	FVector IndicatorDefaultScale = FVector(1.f, 1.f, 1.f);
	// Scale by distance over the detection distance; 1 without a curve.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	UCurveFloat* ScaleOverDistanceCurve = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	float BulletAttackPulseScale = 0.17f;
	// Radians a second of world time.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	float BulletAttackPulseSpeed = 10.f;
	// Carried for content.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Indicator")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_GameTraceChannel6;

protected:
	using FThreatRef = TWeakPtr<FBulletInstance, ESPMode::ThreadSafe>;

	struct FTrackedThreat
	{
		// Weak: a threat that is gone drops its entry.
		FThreatRef Threat;
		int32 Indicator = INDEX_NONE;
	};

	// A free record's index (made when the pool has room), -1 when all 128 are taken.
	int32 GetIndicatorIndex();
	UStaticMeshComponent* CreateIndicatorMesh();

	TArray<FTrackedThreat> ThreatTable;
	TArray<FIndicator> Indicators;
	TArray<int32> FreeIndicators;
	uint8 FrameFlag = 0;

private:
	// Until a controller is cached: false on a pawn no local player controls.
	bool CacheController();
	void DropUnconfirmed();
	void PlaceIndicators(const FVector& Origin);
	void FadeIndicators(float DeltaTime);

	TWeakObjectPtr<APlayerController> CachedController;
};
