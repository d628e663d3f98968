/*
 * Turns tracked threats into pulsing markers around the component. Each tick with a local
 * controller flips the frame flag, drops the threats not confirmed with it, places the markers of
 * the rest and then advances the fades. Threat entries name their record by index, so records stay
 * in Indicators for good and freed indices wait in FreeIndicators. Dropping has to come before
 * placing, because placing indexes the records without a check.
 */
#include "Game/Enemies/BulletIndicatorComponent.h"

#include "Components/StaticMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Enemies/BulletIndicatorTweakables.h"
#include "Game/Enemies/IndicatorMarkers.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

UBulletIndicatorComponent::UBulletIndicatorComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
}

void UBulletIndicatorComponent::BeginPlay()
{
	Super::BeginPlay();
	// The component follows its parent's position but not its turning, while marker directions are
	// worked out in world space.
	SetUsingAbsoluteRotation(true);
}

UStaticMeshComponent* UBulletIndicatorComponent::CreateIndicatorMesh()
{
	return IndicatorMarkers::Create(*this, IndicatorMesh, IndicatorMaterial, MaterialOpacityParameterName);
}

// Hands out an index without touching the record's state or opacity. Until the caller sets a
// fading state, FadeIndicators skips the record.
int32 UBulletIndicatorComponent::GetIndicatorIndex()
{
	const bool bDrawMeshes = BulletIndicatorTweakables::DrawIndicatorMeshes.Get();
	if (FreeIndicators.IsEmpty())
	{
		if (Indicators.Num() >= MaxIndicators)
		{
			return INDEX_NONE;
		}
		FIndicator& Indicator = Indicators.AddDefaulted_GetRef();
		Indicator.Mesh = bDrawMeshes ? CreateIndicatorMesh() : nullptr;
		return Indicators.Num() - 1;
	}
	const int32 Index = FreeIndicators.Pop();
	FIndicator& Indicator = Indicators[Index];
	// The mesh switch is applied when a record is handed out, so markers already in use keep what
	// they have until they are reused.
	if (bDrawMeshes && Indicator.Mesh == nullptr)
	{
		Indicator.Mesh = CreateIndicatorMesh();
	}
	else if (!bDrawMeshes && Indicator.Mesh != nullptr)
	{
		Indicator.Mesh->DestroyComponent();
		Indicator.Mesh = nullptr;
	}
	return Index;
}

void UBulletIndicatorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!CacheController())
	{
		return;
	}
	// The flag alternates between 0 and 1, so a confirmation made for one tick no longer matches
	// on the next. To survive, a record must hold the value the flag has after this flip.
	FrameFlag ^= 1;
	const float Lift = BulletIndicatorTweakables::VerticalPlacementOffset.Get();
	DropUnconfirmed();
	PlaceIndicators(GetComponentLocation() + FVector(Lift, Lift, Lift));
	FadeIndicators(DeltaTime);
}

bool UBulletIndicatorComponent::CacheController()
{
	if (CachedController.IsValid())
	{
		return true;
	}
	const APawn* Pawn = Cast<APawn>(GetOwner());
	if (Pawn != nullptr)
	{
		// A pawn without local control is asked again on the next tick, so indicators start
		// working once control arrives.
		if (!Pawn->IsLocallyControlled())
		{
			return false;
		}
		CachedController = Cast<APlayerController>(Pawn->GetController());
	}
	return CachedController.IsValid();
}

void UBulletIndicatorComponent::DropUnconfirmed()
{
	// Runs backwards because RemoveAtSwap fills the gap with the last entry, which has then
	// already been checked.
	for (int32 Entry = ThreatTable.Num() - 1; Entry >= 0; --Entry)
	{
		const FTrackedThreat& Tracked = ThreatTable[Entry];
		const bool bKnown = Indicators.IsValidIndex(Tracked.Indicator);
		if (bKnown && Indicators[Tracked.Indicator].ConfirmedFrame == FrameFlag && Tracked.Threat.IsValid())
		{
			continue;
		}
		if (bKnown)
		{
			Indicators[Tracked.Indicator].State = EIndicatorState::FadingOut;
		}
		ThreatTable.RemoveAtSwap(Entry);
	}
}

void UBulletIndicatorComponent::PlaceIndicators(const FVector& Origin)
{
	const float HeightScale = BulletIndicatorTweakables::VerticalPlacementScale.Get();
	const float Distance = IndicatorOffset.X + BulletIndicatorTweakables::DistanceOffset.Get();
	const FVector ScaleOffset = BulletIndicatorTweakables::ScaleOffset.Get();
	const UWorld* World = GetWorld();
	const float Now = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	// With the default scale and speed the factor swings between 1 and 1.17, peaking about every
	// 0.31 seconds.
	const float Pulse = FMath::Abs(FMath::Sin(Now * BulletAttackPulseSpeed)) * BulletAttackPulseScale + 1.f;
	for (const FTrackedThreat& Tracked : ThreatTable)
	{
		// The pinned pointer keeps the bullet alive for this pass of the loop, even if its last
		// other owner lets go.
		const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe> Threat = Tracked.Threat.Pin();
		UStaticMeshComponent* Mesh = Threat.IsValid() ? Indicators[Tracked.Indicator].Mesh : nullptr;
		if (Mesh == nullptr)
		{
			continue;
		}
		const FVector Location = Threat->Position;
		const FVector Direction(Location.X - Origin.X, Location.Y - Origin.Y, (Location.Z - Origin.Z) * HeightScale);
		// The distance includes the scaled height. At the default detection distance of 1500, a
		// threat 750 units away reads the curve at 0.5, and one beyond 1500 reads it at 1.
		const float Scale = ScaleOverDistanceCurve != nullptr && BulletDetectionDistance > 0.f
			? ScaleOverDistanceCurve->GetFloatValue(FMath::Clamp(Direction.Size() / BulletDetectionDistance, 0.f, 1.f))
			: 1.f;
		const FRotator Rotation = Direction.Rotation();
		const FVector Offset = Rotation.RotateVector(FVector(Distance, IndicatorOffset.Y, IndicatorOffset.Z));
		Mesh->SetWorldTransform(FTransform(Rotation, Origin + Offset, Scale * IndicatorDefaultScale * ScaleOffset * Pulse));
		Mesh->SetScalarParameterValueOnMaterials(MaterialThreatLevelParameterName, 1.f);
	}
}

void UBulletIndicatorComponent::FadeIndicators(float DeltaTime)
{
	for (int32 Index = 0; Index < Indicators.Num(); ++Index)
	{
		FIndicator& Indicator = Indicators[Index];
		if (Indicator.State != EIndicatorState::FadingIn && Indicator.State != EIndicatorState::FadingOut)
		{
			continue;
		}
		const bool bIn = Indicator.State == EIndicatorState::FadingIn;
		const float Target = bIn ? 1.f : 0.f;
		// A constant rate: at the default of 5 a second, a full fade takes 0.2 seconds.
		Indicator.Opacity = FMath::FInterpConstantTo(Indicator.Opacity, Target, DeltaTime, VisibilityInterpSpeed);
		if (FMath::Abs(Indicator.Opacity - Target) <= 1e-8f)
		{
			Indicator.Opacity = Target;
			// A freed record is skipped by the state check above from now on, so its index is
			// pushed once per fade-out.
			Indicator.State = bIn ? EIndicatorState::Shown : EIndicatorState::Free;
			if (!bIn)
			{
				FreeIndicators.Push(Index);
			}
		}
		if (Indicator.Mesh != nullptr)
		{
			Indicator.Mesh->SetScalarParameterValueOnMaterials(MaterialOpacityParameterName, Indicator.Opacity);
		}
	}
}
