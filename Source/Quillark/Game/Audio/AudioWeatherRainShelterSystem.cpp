/*
 * Places rain emitters in two halves around a trace run by other code: SetupAudioRaycasts appends
 * rays to Raycasts emitter by emitter, and ParseAudioRaycasts walks the same array, with
 * CurrentIndex as its cursor, once the hits are filled in. Both halves need the same range,
 * emitter count and distance-check count, and bIsRootCovered must not change between them, because
 * the rays per emitter are worked out anew and not stored. Parsing then moves the emitters and, if
 * asked, sends their direction agreement.
 */
#include "Game/Audio/AudioWeatherRainShelterSystem.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameObject.h"
#include "EnvironmentManager.h"
#include "Kismet/GameplayStatics.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

const TCHAR* const UAudioWeatherRainShelterSystem::DotProductParameter = TEXT("Weather_Rain_EmitterDotProduct");

// Named: the audio sources build as one unit.
namespace RainShelter
{
	// Closer than this an emitter is where it should be.
	constexpr float DeadZone = 10.f;
	// Agreements this close to the last one sent are not sent again.
	constexpr float DotHysteresis = 0.05f;
	const TCHAR* const MaterialSwitchGroup = TEXT("Material");

	// Drops the height so that only the compass direction counts. A vector with almost no
	// horizontal part gives zero, which makes the dot product 0 and the value sent 0.5.
	FVector FlatNormal(const FVector& Vector)
	{
		const FVector Flat(Vector.X, Vector.Y, 0.f);
		return Flat.SizeSquared() <= 1e-8f ? FVector::ZeroVector : Flat.GetSafeNormal(1e-8f);
	}
}

UAudioWeatherRainShelterSystem::UAudioWeatherRainShelterSystem()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UAudioWeatherRainShelterSystem::BeginPlay()
{
	UActorComponent::BeginPlay();
}

void UAudioWeatherRainShelterSystem::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The base call is what runs the Blueprint tick event, so it must stay although no native work
	// is done here.
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

int32 UAudioWeatherRainShelterSystem::RaysPerEmitter(int32 MaxNoOfDistanceChecks) const
{
	// A negative count becomes zero rays, so neither the setup loop nor the parse cursor moves.
	return bIsRootCovered ? FMath::Max(MaxNoOfDistanceChecks, 0) : 1;
}

void UAudioWeatherRainShelterSystem::SetupAudioRaycasts(int32 RangeMin, int32 RangeMax, int32 NoOfEmitters, int32 MaxNoOfDistanceChecks, const TArray<float>& Distances, const TArray<FVector>& RaycastPositions)
{
	const int32 End = FMath::Min(NoOfEmitters, RangeMax);
	const int32 Rays = RaysPerEmitter(MaxNoOfDistanceChecks);
	const float StartZ = RootPosition.Z + RainfallRayHeight;
	for (int32 Emitter = FMath::Max(RangeMin, 0); Emitter < End; ++Emitter)
	{
		for (int32 Ray = 0; Ray < Rays; ++Ray)
		{
			// The order is the contract with parsing: all rays of one emitter lie together. With
			// three rays each and a range from 0, emitter 2 owns entries 6 to 8 of the batch.
			FAsyncRaycast& Raycast = Raycasts.AddDefaulted_GetRef();
			// A layout shorter than the range asks for gets rays of no length, which hit nothing:
			// the batch keeps the shape the parse walks.
			if (!Distances.IsValidIndex(Ray) || !RaycastPositions.IsValidIndex(Emitter))
			{
				Raycast.Start = Raycast.End = FVector(RootPosition.X, RootPosition.Y, StartZ);
				continue;
			}
			// Only X and Y of the direction are used. A root at (100, 200), direction (0, 1) and
			// distance 300 give a vertical ray at (100, 500).
			const float X = Distances[Ray] * RaycastPositions[Emitter].X + RootPosition.X;
			const float Y = Distances[Ray] * RaycastPositions[Emitter].Y + RootPosition.Y;
			Raycast.Start = FVector(X, Y, StartZ);
			Raycast.End = FVector(X, Y, StartZ - RainfallRayLength);
		}
	}
}

void UAudioWeatherRainShelterSystem::ParseAudioRaycasts(int32 RangeMin, int32 RangeMax, int32 NoOfEmitters, int32 MaxNoOfDistanceChecks, TArray<FVector>& ValidPositionsArray, int32 BelowRootThreshold,
	int32 AboveRootThreshold, TArray<TEnumAsByte<EPhysicalSurface>>& Materials, const TArray<FVector>& RaycastPositions, const TArray<UAkComponent*>& Emitters, UAkAudioEvent* AkEvent)
{
	const int32 First = FMath::Max(RangeMin, 0);
	const int32 End = FMath::Min(NoOfEmitters, RangeMax);
	const int32 Rays = RaysPerEmitter(MaxNoOfDistanceChecks);
	for (int32 Emitter = First; Emitter < End; ++Emitter)
	{
		for (int32 Ray = 0; Ray < Rays; ++Ray)
		{
			// Candidates are tried in the order of Distances and the first acceptable landing
			// wins, so that array's order sets the preference.
			const int32 Index = CurrentIndex + Ray;
			if (!Raycasts.IsValidIndex(Index) || !Raycasts[Index].HitReturn)
			{
				continue;
			}
			const FHitResult& Hit = Raycasts[Index].HitResult;
			const float Dz = Hit.ImpactPoint.Z - RootPosition.Z;
			// Both thresholds are distances from the root, limits included: with 50 below, 200
			// above and the root at height 1000, landings from 950 to 1200 pass.
			if (Dz < -float(BelowRootThreshold) || Dz > float(AboveRootThreshold))
			{
				continue;
			}
			if (ValidPositionsArray.Num() < Emitter + 1)
			{
				ValidPositionsArray.SetNumZeroed(Emitter + 1);
			}
			// Indexed by emitter, not by ray. When all rays of an emitter fail, an entry it
			// already has is left alone and stays its target.
			ValidPositionsArray[Emitter] = Hit.ImpactPoint;
			const UPhysicalMaterial* Material = Hit.PhysMaterial.Get();
			if (bSetMaterialSwitch && Emitter <= Materials.Num() && Material != nullptr)
			{
				const EPhysicalSurface Surface = UPhysicalMaterial::DetermineSurfaceType(Material);
				// The switch is sent only for a surface not yet recorded or one that changed, so a
				// steady surface costs no call per parse.
				if (!Materials.IsValidIndex(Emitter) || Materials[Emitter] != Surface)
				{
					if (Materials.Num() < Emitter + 1)
					{
						Materials.SetNum(Emitter + 1);
					}
					Materials[Emitter] = Surface;
					if (Emitters.IsValidIndex(Emitter) && IsValid(Emitters[Emitter]))
					{
						Emitters[Emitter]->SetSwitch(nullptr, RainShelter::MaterialSwitchGroup, AEnvironmentManager::GetPhysicalSurfaceNameFromType(Surface).ToString());
					}
				}
			}
			break;
		}
		// Steps over the whole block even when an early ray won, or the next emitter would read
		// this one's leftover rays.
		CurrentIndex += Rays;
	}
	// Runs over all emitters with a stored position, not just the range, so those parsed in
	// earlier calls go on easing towards their targets.
	for (int32 Emitter = 0; Emitter < Emitters.Num() && Emitter < ValidPositionsArray.Num(); ++Emitter)
	{
		UpdateEmitterPositionCPP(Emitters[Emitter], ValidPositionsArray[Emitter], AkEvent);
	}
	if (bSetDotProductRTPC)
	{
		// Comes after the moves because the agreement is taken from where the emitters now stand.
		for (int32 Emitter = First; Emitter < End; ++Emitter)
		{
			if (Emitters.IsValidIndex(Emitter) && RaycastPositions.IsValidIndex(Emitter))
			{
				FindDotProductOfNewPositionAndIntendedCPP(Emitters[Emitter], RaycastPositions[Emitter]);
			}
		}
	}
}

void UAudioWeatherRainShelterSystem::UpdateEmitterPositionCPP(UAkGameObject* Emitter, const FVector NewPosition, UAkAudioEvent* AkEvent)
{
	if (!IsValid(Emitter))
	{
		return;
	}
	const FVector Current = Emitter->GetComponentLocation();
	const float Distance = FVector::Dist(Current, NewPosition);
	if (Distance < RainShelter::DeadZone)
	{
		return;
	}
	if (Distance >= LerpOrSnapDistanceThreshold)
	{
		// Far off: the sound starts again at its new place.
		if (UAkComponent* Component = Cast<UAkComponent>(Emitter))
		{
			Component->PostAkEvent(AkEvent);
		}
		Emitter->SetWorldLocation(NewPosition);
		return;
	}
	const float Delta = UGameplayStatics::GetWorldDeltaSeconds(this);
	// Each step covers about rate times delta of the remaining way: at rate 2 and 0.05 seconds,
	// 100 units shrink by 10. A rate of zero or less jumps straight to the target.
	Emitter->SetWorldLocation(FVector(FMath::FInterpTo(Current.X, NewPosition.X, Delta, HorizontalLerpRate), FMath::FInterpTo(Current.Y, NewPosition.Y, Delta, HorizontalLerpRate),
		FMath::FInterpTo(Current.Z, NewPosition.Z + EmitterGroundHeightOffset, Delta, VerticalLerpRate)));
}

void UAudioWeatherRainShelterSystem::FindDotProductOfNewPositionAndIntendedCPP(UAkComponent* Emitter, const FVector PlannedDirection)
{
	if (!IsValid(Emitter))
	{
		return;
	}
	const float Dot = FVector::DotProduct(RainShelter::FlatNormal(PlannedDirection), RainShelter::FlatNormal(Emitter->GetComponentLocation() - RootPosition));
	// Compares with the last value sent, not the last computed, so slow drift still gets through:
	// after 0.90, 0.93 is held back but 0.96 is sent.
	if (const float* Sent = AkCompDotProducts.Find(Emitter); Sent != nullptr && FMath::Abs(*Sent - Dot) <= RainShelter::DotHysteresis)
	{
		return;
	}
	AkCompDotProducts.Add(Emitter, Dot);
	// Maps -1..1 onto 0..1; a dot product of 0.5 becomes 0.75.
	const float Value = (Dot + 1.f) / 2.f;
	if (FMath::IsFinite(Value))
	{
		Emitter->SetRTPCValue(nullptr, Value, 0, DotProductParameter);
	}
}
