#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "ThreatIndicatorComponent.generated.h"

class APlayerController;
class UCurveFloat;
class UHealthComponent;
class UInstancedStaticMeshComponent;
class UMaterialInterface;
class UMaterialParameterCollection;
class UStaticMesh;
class UStaticMeshComponent;
class UThreatManager;

/**
 * The circle of threat markers round the locally controlled player: every frame it smooths the
 * threat manager's levels (rising twice as fast as they fall, falling to nothing once the player
 * is dead) and shows them as material collection parameters, as optional per-sector markers and
 * as a ring that follows the strongest sector. It hides with the HUD, keeps its circle aligned
 * with the world and lifts it with the camera's pitch. Inert on a pawn this machine does not
 * control.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatIndicatorComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// A sector's marker display state.
	enum class EMarkerState : uint8
	{
		Shown = 1,
		Hidden = 3,
	};

	struct FMarker
	{
		UStaticMeshComponent* Mesh = nullptr;
		float Opacity = 0.f;
		EMarkerState State = EMarkerState::Hidden;
		// What was last written to the marker, so a frame that changes nothing writes nothing.
		float WrittenLevel = -1.f;
		float WrittenOpacity = -1.f;
		FVector PlacedAt = FVector(NAN);
		// Its sector's turn and its place on the circle, worked out once for an angle step.
		FQuat Rotation = FQuat::Identity;
		FVector Offset = FVector::ZeroVector;
	};

	UThreatIndicatorComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	const TArray<float>& GetSmoothedLevels() const { return SmoothedLevels; }
	const TArray<FMarker>& GetMarkers() const { return Markers; }
	UInstancedStaticMeshComponent* GetRing() const { return IndicatorRing; }
	float GetVerticalOffset() const { return VerticalOffset; }

	// Read by content only.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatDetectionDistance = 1500.f;
	// The marker below level 0.2, from 0.2 and from 0.7.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UStaticMesh* IndicatorMesh = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UStaticMesh* IndicatorMeshPreparing = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UStaticMesh* IndicatorMeshAttacking = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UMaterialInterface* IndicatorMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	FName MaterialOpacityParameterName = TEXT("OpacityMultiplier");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	FName MaterialThreatLevelParameterName = TEXT("ThreatLevel");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	FName MaterialFlashStrengthParameterName = TEXT("FlashStrength");
	// Opacity units a second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float VisibilityInterpSpeed = 5.f;
	// Where a marker stands before it is turned to its sector; its length is the circle's radius.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	FVector IndicatorOffset = FVector(75.f, 0.f, 0.f);
	// A marker's scale at level 1.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	FVector IndicatorDefaultScale = FVector(1.f, 1.f, 1.f);
	// Read by content only, as the four pulse settings.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UCurveFloat* ScaleOverDistanceCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatPreparePulseScale = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatPreparePulseSpeed = 10.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatAttackPulseScale = 0.17f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatAttackPulseSpeed = 10.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	float ThreatLevelSmoothing = 4.f;
	// Made at run time.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Indicator")
	UInstancedStaticMeshComponent* IndicatorRing = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UStaticMesh* IndicatorRingMesh = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Indicator")
	UMaterialInterface* IndicatorRingMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Indicator")
	UMaterialParameterCollection* ThreatLevelParams = nullptr;

private:
	bool BindToLocalPlayer();
	void ApplyHUDVisibility();
	void UpdateVerticalOffset();
	void UpdateLevels(const UThreatManager& Manager, float DeltaTime);
	void CreateMarkers(int32 Count);
	void WriteCollection();
	// The largest level of the markers.
	float LayOutMarkers(const UThreatManager& Manager);
	// The largest opacity after fading.
	float FadeMarkers(float DeltaTime);
	void UpdateRing(float MaxOpacity, float MaxLevel);
	void CreateRing();
	void DestroyRing();

	TWeakObjectPtr<APlayerController> PlayerController;
	TWeakObjectPtr<UHealthComponent> HealthComponent;
	TArray<FMarker> Markers;
	// The angle step and offset the markers' turns and places were worked out for.
	float MarkersAngleStep = NAN;
	FVector MarkersOffset = FVector(NAN);
	TArray<FName> ParameterNames;
	// The collection's values as last written; NaN before the first write.
	TArray<float> WrittenLevels;
	TArray<float> SmoothedLevels;
	float VerticalOffset = 0.f;
	bool bHUDVisible = true;
};
