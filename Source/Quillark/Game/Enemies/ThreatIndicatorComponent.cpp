/*
 * Turns the threat manager's sector levels into what the player sees, driven from a single tick.
 * The tick first binds to the local player's controller, then smooths the levels into one shared
 * array that feeds the material collection and, when meshes are switched on, the markers. Laying
 * out the markers yields the strongest level and fading them yields the strongest opacity. The
 * ring takes both results, so it is updated last. Collection and marker writes are compared with
 * the last value written, which keeps steady frames cheap.
 */
#include "Game/Enemies/ThreatIndicatorComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/IndicatorMarkers.h"
#include "Game/Enemies/ThreatIndicatorTweakables.h"
#include "Game/Enemies/ThreatManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UI/CorvainHUD.h"

namespace
{
constexpr float PreparingLevel = 0.2f;
constexpr float AttackingLevel = 0.7f;
// Levels below this count as no threat, and an opacity this close to its target snaps onto it.
constexpr float Tiny = 1e-8f;
}

UThreatIndicatorComponent::UThreatIndicatorComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// The threat manager ticks in TG_StartPhysics, the group before this one, so its tick for the
	// frame is over before the levels are read here.
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
}

void UThreatIndicatorComponent::BeginPlay()
{
	Super::BeginPlay();
	// The circle stays aligned with the world, not with the pawn.
	SetUsingAbsoluteRotation(true);
}

void UThreatIndicatorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	DestroyRing();
	Super::EndPlay(EndPlayReason);
}

void UThreatIndicatorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Nothing below may run unbound: ApplyHUDVisibility and UpdateVerticalOffset use the
	// controller without checking it.
	if (!BindToLocalPlayer())
	{
		return;
	}
	ApplyHUDVisibility();
	const UThreatManager* Manager = UThreatManager::Get(this);
	UpdateVerticalOffset();
	float MaxLevel = 0.f;
	if (Manager != nullptr && ThreatIndicatorTweakables::Enabled.Get())
	{
		// Markers are made on the first tick that wants them, and not before the manager knows its
		// sector count, because there is one marker per sector.
		if (ThreatIndicatorTweakables::UseMeshes.Get() && Markers.IsEmpty() && Manager->GetNumStep() > 0)
		{
			CreateMarkers(Manager->GetNumStep());
		}
		UpdateLevels(*Manager, DeltaTime);
		WriteCollection();
		if (ThreatIndicatorTweakables::UseMeshes.Get() && !Markers.IsEmpty())
		{
			MaxLevel = LayOutMarkers(*Manager);
		}
	}
	else
	{
		// Only the state changes here. FadeMarkers then lowers the opacity over the next frames,
		// so switching off fades the markers instead of cutting them.
		for (FMarker& Marker : Markers)
		{
			Marker.State = EMarkerState::Hidden;
		}
	}
	const float MaxOpacity = FadeMarkers(DeltaTime);
	if (ThreatIndicatorTweakables::RingEnabled.Get())
	{
		UpdateRing(MaxOpacity, MaxLevel);
	}
	else
	{
		// Runs every frame while the ring is off and does nothing once the pointer is null.
		// Switching the ring off and on again rebuilds it with the current count and scale.
		DestroyRing();
	}
}

bool UThreatIndicatorComponent::BindToLocalPlayer()
{
	// The lookup is repeated until it succeeds, since a pawn may tick before it is possessed, and
	// again if the controller goes away. The health component is looked up only together with the
	// controller.
	if (!PlayerController.IsValid())
	{
		const APawn* Pawn = Cast<APawn>(GetOwner());
		if (Pawn == nullptr)
		{
			return false;
		}
		// A co-op partner's pawn shows nothing here.
		if (!Pawn->IsLocallyControlled())
		{
			return false;
		}
		PlayerController = Cast<APlayerController>(Pawn->GetController());
		HealthComponent = Pawn->FindComponentByClass<UHealthComponent>();
	}
	return PlayerController.IsValid();
}

void UThreatIndicatorComponent::ApplyHUDVisibility()
{
	const ACorvainHUD* HUD = PlayerController->GetHUD<ACorvainHUD>();
	// Without a HUD of this class the last visibility stays in force.
	if (HUD == nullptr)
	{
		return;
	}
	const bool bEnabled = HUD->IsHUDEnabled();
	if (bEnabled != bHUDVisible)
	{
		bHUDVisible = bEnabled;
		// Passed on to attached children, the ring among them. UpdateRing sets the ring's own
		// visibility later in the tick, but FadeMarkers returns 0 while this component is hidden,
		// so the ring stays hidden too.
		SetVisibility(bEnabled, true);
	}
}

void UThreatIndicatorComponent::UpdateVerticalOffset()
{
	const APlayerCameraManager* Camera = PlayerController->PlayerCameraManager;
	const float Pitch = Camera != nullptr ? Camera->GetCameraRotation().Pitch : 0.f;
	const float Begin = ThreatIndicatorTweakables::VerticalOffsetUpCameraPitchBegin.Get();
	const float End = ThreatIndicatorTweakables::VerticalOffsetUpCameraPitchEnd.Get();
	// T runs from 0 at Begin to 1 at End: with 20 and 45 a pitch of 32.5 gives 0.5. Equal pitches
	// would divide by zero, so they act as a step at that pitch.
	const float T = Begin != End ? FMath::Clamp((Pitch - Begin) / (End - Begin), 0.f, 1.f) : (Pitch >= End ? 1.f : 0.f);
	const float Low = static_cast<float>(ThreatIndicatorTweakables::VerticalOffset.Get());
	const float High = static_cast<float>(ThreatIndicatorTweakables::VerticalOffsetUp.Get());
	// Cut toward zero to whole units, so 12.9 becomes 12. Small pitch changes then often leave the
	// height as it was, and LayOutMarkers can skip its writes.
	VerticalOffset = FMath::TruncToFloat(Low + (High - Low) * T);
}

void UThreatIndicatorComponent::UpdateLevels(const UThreatManager& Manager, float DeltaTime)
{
	const TArray<float>& Levels = Manager.GetThreatLevels();
	// On the first call, or after a change of size, the levels are taken over as they are, without
	// a ramp. This also keeps both arrays the same length for the loop below.
	if (SmoothedLevels.Num() != Levels.Num())
	{
		SmoothedLevels = Levels;
	}
	// A pawn without a health component counts as alive.
	const bool bAlive = !HealthComponent.IsValid() || HealthComponent->IsAlive();
	for (int32 Index = 0; Index < SmoothedLevels.Num(); ++Index)
	{
		// With a smoothing of 4 and a frame of 0.016 s, a level going from 0 to 1 first reaches
		// 0.128, while one going from 1 to 0 first drops to 0.936.
		const float Target = bAlive ? Levels[Index] : 0.f;
		float& Smoothed = SmoothedLevels[Index];
		// Rising twice as fast as falling: a new threat shows at once, an old one lingers.
		Smoothed += (Target - Smoothed) * DeltaTime * ThreatLevelSmoothing * (Target > Smoothed ? 2.f : 1.f);
	}
}

void UThreatIndicatorComponent::CreateMarkers(int32 Count)
{
	// NaN differs from every number, itself included, so the next LayOutMarkers is sure to work
	// out the turns and places of the new markers.
	MarkersAngleStep = NAN;
	Markers.Reserve(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		UStaticMeshComponent* Mesh = IndicatorMarkers::Create(*this, IndicatorMesh, IndicatorMaterial, MaterialOpacityParameterName);
		// Placed in the world every frame: nothing of the parent to take off first.
		Mesh->SetUsingAbsoluteLocation(true);
		Mesh->SetUsingAbsoluteRotation(true);
		Mesh->SetUsingAbsoluteScale(true);
		Markers.Add(FMarker{Mesh, 0.f, EMarkerState::Hidden});
	}
}

void UThreatIndicatorComponent::WriteCollection()
{
	UWorld* World = GetWorld();
	UMaterialParameterCollectionInstance* Collection =
		IsValid(ThreatLevelParams) && World != nullptr ? World->GetParameterCollectionInstance(ThreatLevelParams) : nullptr;
	const UThreatManager* Manager = UThreatManager::Get(this);
	if (Collection == nullptr || Manager == nullptr)
	{
		return;
	}
	// Names are built once per array size, since formatting them every frame would be wasteful.
	// They must match the scalar parameters of the collection asset.
	if (ParameterNames.Num() != SmoothedLevels.Num())
	{
		const int32 Steps = Manager->GetNumStep();
		ParameterNames.Reset(SmoothedLevels.Num());
		for (int32 Index = 0; Index < SmoothedLevels.Num(); ++Index)
		{
			// The array holds one run of sectors after another. With 30 steps, index 5 is Sector5,
			// index 35 is psec5 and index 65 is dsec5.
			const TCHAR* Prefix = Index < Steps ? TEXT("Sector") : Index < 2 * Steps ? TEXT("psec") : TEXT("dsec");
			ParameterNames.Add(FName(*FString::Printf(TEXT("%s%d"), Prefix, Index < Steps ? Index : Index < 2 * Steps ? Index - Steps : Index - 2 * Steps)));
		}
	}
	if (WrittenLevels.Num() != SmoothedLevels.Num())
	{
		// NaN makes the first comparison of every entry fail, so each level is written at least
		// once, even a 0.
		WrittenLevels.Init(NAN, SmoothedLevels.Num());
	}
	for (int32 Index = 0; Index < SmoothedLevels.Num(); ++Index)
	{
		// The collection keeps what it was given: an unchanged level needs no write.
		if (WrittenLevels[Index] != SmoothedLevels[Index])
		{
			Collection->SetScalarParameterValue(ParameterNames[Index], SmoothedLevels[Index]);
			WrittenLevels[Index] = SmoothedLevels[Index];
		}
	}
}

float UThreatIndicatorComponent::LayOutMarkers(const UThreatManager& Manager)
{
	const FVector Origin = GetComponentLocation();
	const float AngleStepDegrees = FMath::RadiansToDegrees(Manager.GetAngleStep());
	// Turning the offset for every sector is done only when the step or the offset changes. With a
	// 12 degree step, marker 3 is turned by 36 degrees and (75, 0, 0) becomes about (60.7, 44.1,
	// 0).
	if (MarkersAngleStep != AngleStepDegrees || MarkersOffset != IndicatorOffset)
	{
		for (int32 Index = 0; Index < Markers.Num(); ++Index)
		{
			const FRotator Rotation(0.f, Index * AngleStepDegrees, 0.f);
			Markers[Index].Rotation = Rotation.Quaternion();
			Markers[Index].Offset = Rotation.RotateVector(IndicatorOffset);
		}
		MarkersAngleStep = AngleStepDegrees;
		MarkersOffset = IndicatorOffset;
	}
	float MaxLevel = 0.f;
	// There are as many markers as sectors, so only the first run of levels gets markers. The
	// later runs reach the screen through the collection alone.
	for (int32 Index = 0; Index < Markers.Num() && Index < SmoothedLevels.Num(); ++Index)
	{
		FMarker& Marker = Markers[Index];
		const float Level = SmoothedLevels[Index];
		if (Level >= Tiny)
		{
			Marker.State = EMarkerState::Shown;
			if (Level < PreparingLevel)
			{
				Marker.Mesh->SetStaticMesh(IndicatorMesh);
			}
			else if (Level < AttackingLevel)
			{
				// An unset mesh leaves the marker with the one it already has.
				if (IndicatorMeshPreparing != nullptr)
				{
					Marker.Mesh->SetStaticMesh(IndicatorMeshPreparing);
				}
			}
			else if (IndicatorMeshAttacking != nullptr)
			{
				Marker.Mesh->SetStaticMesh(IndicatorMeshAttacking);
			}
		}
		else
		{
			Marker.State = EMarkerState::Hidden;
		}
		MaxLevel = FMath::Max(MaxLevel, Level);
		const FVector PlacedAt = Origin + FVector(0.f, 0.f, VerticalOffset);
		// Materials and transform keep what they were given: a sector that did not change this
		// frame (the common case) is not written again.
		if (Marker.WrittenLevel == Level && Marker.PlacedAt == PlacedAt)
		{
			continue;
		}
		Marker.Mesh->SetScalarParameterValueOnMaterials(MaterialThreatLevelParameterName, Level);
		// Always 0: once is enough.
		if (Marker.WrittenLevel < 0.f)
		{
			Marker.Mesh->SetScalarParameterValueOnMaterials(MaterialFlashStrengthParameterName, 0.f);
		}
		// The level also scales the marker, so at 0.5 it has half its default size.
		Marker.Mesh->SetWorldTransform(FTransform(Marker.Rotation, PlacedAt + Marker.Offset, IndicatorDefaultScale * Level));
		Marker.WrittenLevel = Level;
		Marker.PlacedAt = PlacedAt;
	}
	return MaxLevel;
}

float UThreatIndicatorComponent::FadeMarkers(float DeltaTime)
{
	float MaxOpacity = 0.f;
	for (FMarker& Marker : Markers)
	{
		// Resetting to 0 while hidden makes the markers fade in from nothing when the HUD returns.
		if (!IsVisible())
		{
			Marker.Opacity = 0.f;
			continue;
		}
		const float Target = Marker.State == EMarkerState::Shown ? 1.f : 0.f;
		// Moves at a constant rate: at a speed of 5 a full fade takes 0.2 seconds.
		Marker.Opacity = FMath::FInterpConstantTo(Marker.Opacity, Target, DeltaTime, VisibilityInterpSpeed);
		Marker.Opacity = FMath::Abs(Marker.Opacity - Target) < Tiny ? Target : Marker.Opacity;
		if (Marker.WrittenOpacity != Marker.Opacity)
		{
			Marker.Mesh->SetScalarParameterValueOnMaterials(MaterialOpacityParameterName, Marker.Opacity);
			Marker.WrittenOpacity = Marker.Opacity;
		}
		MaxOpacity = FMath::Max(MaxOpacity, Marker.Opacity);
	}
	return MaxOpacity;
}

void UThreatIndicatorComponent::UpdateRing(float MaxOpacity, float MaxLevel)
{
	if (!IsValid(IndicatorRing))
	{
		CreateRing();
	}
	IndicatorRing->SetRelativeLocation(FVector(0.f, 0.f, VerticalOffset));
	IndicatorRing->SetScalarParameterValueOnMaterials(MaterialOpacityParameterName, MaxOpacity);
	IndicatorRing->SetScalarParameterValueOnMaterials(MaterialThreatLevelParameterName, MaxLevel);
	// Without markers both inputs are 0, so the ring exists but is not drawn.
	IndicatorRing->SetVisibility(MaxOpacity > 0.f, false);
}

void UThreatIndicatorComponent::CreateRing()
{
	IndicatorRing = NewObject<UInstancedStaticMeshComponent>(GetOwner());
	// The ring takes its place and rotation from this component, and so stays aligned with the
	// world, but keeps its own scale.
	IndicatorRing->AttachToComponent(this, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	IndicatorRing->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	IndicatorRing->SetCastShadow(false);
	IndicatorRing->SetReceivesDecals(false);
	IndicatorRing->SetStaticMesh(IndicatorRingMesh);
	if (IsValid(IndicatorRingMaterial))
	{
		IndicatorRing->SetMaterial(0, IndicatorRingMaterial);
	}
	IndicatorRing->RegisterComponent();
	const int32 Count = ThreatIndicatorTweakables::RingMeshCount.Get();
	const FVector Scale(ThreatIndicatorTweakables::RingMeshScale.Get());
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Spreads the instances evenly: with a count of 100 they stand 3.6 degrees apart and
		// number 25 is at 90 degrees. A count of 0 never gets here, so nothing is divided by it.
		const FRotator Rotation(0.f, Index * 360.f / Count, 0.f);
		IndicatorRing->AddInstance(FTransform(Rotation, Rotation.RotateVector(IndicatorOffset), Scale));
	}
}

void UThreatIndicatorComponent::DestroyRing()
{
	if (IsValid(IndicatorRing) && !IndicatorRing->IsBeingDestroyed())
	{
		IndicatorRing->DestroyComponent();
	}
	IndicatorRing = nullptr;
}
