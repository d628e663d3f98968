/*
 * Offers the pickups waiting near a player to that player's pull. Sources come in through
 * AddSource; the tick measures each against the sphere, then against the remote suckers, and
 * passes those in range to TakeSucker. A refused source stays listed and is tried again next tick.
 * The range follows the sphere's radius, which modifier changes rescale from the value recorded at
 * BeginPlay.
 */
#include "Game/Components/SuckerComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "CoreGlobals.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/RemoteSuckerComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// The smallest axis counts, and absolute values let a mirrored scale work: radius 1000 at
	// scale (2, -1, 0.5) gives 500.
	float ScaledRadiusOf(const USphereComponent& Sphere)
	{
		const FVector Scale = Sphere.GetComponentScale();
		return Sphere.GetUnscaledSphereRadius() * FMath::Min3(FMath::Abs(Scale.X), FMath::Abs(Scale.Y), FMath::Abs(Scale.Z));
	}
}

USuckerComponent::USuckerComponent()
{
	InitSphereRadius(DefaultRange);
	ApplyOverlapCollectiblesCollision(*this);
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickInterval = 0.0333333f;
}

void ApplyOverlapCollectiblesCollision(USphereComponent& Sphere)
{
	// What the profile says, for a world without the project's profiles: a sphere this large
	// must never block or be seen by anything but pickups.
	Sphere.SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Sphere.SetCollisionObjectType(ECC_WorldDynamic);
	Sphere.SetCollisionResponseToAllChannels(ECR_Ignore);
	Sphere.SetCollisionResponseToChannel(ECC_GameTraceChannel1, ECR_Overlap);
	// Goes last because the setters above each drop the profile name.
	Sphere.SetCollisionProfileName(TEXT("OverlapCollectibles"), false);
}

void USuckerComponent::BeginPlay()
{
	Super::BeginPlay();
	// Recorded before the handler is bound, since each rescale multiplies this value.
	BaseSuckRadius = GetUnscaledSphereRadius();
	AActor* Owner = GetOwner();
	if (UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr)
	{
		Connection->OnConnectionsChanged.AddUniqueDynamic(this, &USuckerComponent::HandleMetaModsChanged);
	}
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
	{
		OwnerMesh = Player->GetMesh();
	}
	// A location cached before the mesh was known would be the sphere's centre, so it is worked
	// out afresh.
	bLocationCached = false;
	GetSuckerLocation();
}

void USuckerComponent::HandleMetaModsChanged(UMetaModifierConnectionComponent* MetaModifierConnectionComp)
{
	const float Factor = MetaModifierConnectionComp != nullptr
		? MetaModifierConnectionComp->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->CollectibleSuckRadiusMultiplier; })
		: 1.f;
	// Scaling the base, not the current radius, keeps repeated changes from compounding: 1000 at
	// factor 1.5 gives 1500, and back at factor 1 it is 1000 again.
	SetSphereRadius(BaseSuckRadius * Factor, true);
}

FVector USuckerComponent::GetSuckerLocation()
{
	// Once a frame: the frame's number, and the world's time for worlds that tick without it.
	const UWorld* World = GetWorld();
	const double WorldTime = World != nullptr ? World->GetTimeSeconds() : 0.0;
	if (bLocationCached && SuckerLocationUpdateFrame == GFrameNumber && SuckerLocationWorldTime == WorldTime)
	{
		return SuckerLocation;
	}
	SuckerLocationWorldTime = WorldTime;
	const bool bSocket = !SuckLocationSocketName.IsNone() && IsValid(OwnerMesh) && OwnerMesh->DoesSocketExist(SuckLocationSocketName);
	SuckerLocation = bSocket ? OwnerMesh->GetSocketLocation(SuckLocationSocketName) : GetComponentLocation();
	SuckerLocationUpdateFrame = GFrameNumber;
	bLocationCached = true;
	return SuckerLocation;
}

float USuckerComponent::GetScaledRange() const
{
	return ScaledRadiusOf(*this);
}

// Both radii add up and the border counts: a range of 1000 and a source radius of 50 reach a
// pickup 1050 away. Remote suckers are tried only when the own sphere misses.
bool USuckerComponent::IsInRange(const FVector& Location, float SourceRadius)
{
	if (FVector::Dist(Location, GetSuckerLocation()) <= GetScaledRange() + SourceRadius)
	{
		return true;
	}
	for (int32 Index = RemoteSuckerComponents.Num() - 1; Index >= 0; --Index)
	{
		const URemoteSuckerComponent* Remote = RemoteSuckerComponents[Index];
		if (!IsValid(Remote) || Remote->IsBeingDestroyed())
		{
			// Walking backwards, the element swapped in here has already been looked at.
			RemoteSuckerComponents.RemoveAtSwap(Index);
			continue;
		}
		if (FVector::Dist(Location, Remote->GetComponentLocation()) <= ScaledRadiusOf(*Remote) + SourceRadius)
		{
			return true;
		}
	}
	return false;
}

void USuckerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Backwards: a source taken or gone has the last one moved into its place.
	for (int32 Index = SourceComponents.Num() - 1; Index >= 0; --Index)
	{
		// TryAttract runs the source's code, which can shorten the list through RemoveSource, so
		// the index is checked again.
		if (Index >= SourceComponents.Num())
		{
			continue;
		}
		USuckSourceComponent* Source = SourceComponents[Index];
		if (!IsValid(Source) || Source->IsBeingDestroyed())
		{
			SourceComponents.RemoveAtSwap(Index);
			continue;
		}
		const AActor* Pickup = Source->GetOwner();
		const USceneComponent* Root = Pickup != nullptr ? Pickup->GetRootComponent() : nullptr;
		const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
		if (IsInRange(Location, Source->GetSourceRadius()) && TryAttract(Source))
		{
			// Removes by value, because Index may no longer point at this source after TryAttract.
			SourceComponents.RemoveSwap(Source);
		}
	}
}

bool USuckerComponent::TryAttract(USuckSourceComponent* Source)
{
	return IsValid(Source) && Source->TakeSucker(this, true);
}

void USuckerComponent::AddRemoteSucker(URemoteSuckerComponent* Remote)
{
	if (IsValid(Remote))
	{
		RemoteSuckerComponents.AddUnique(Remote);
	}
}

void USuckerComponent::RemoveRemoteSuckerComponent(URemoteSuckerComponent* Remote)
{
	// A remote already being destroyed stays in the list until IsInRange next walks over it.
	if (IsValid(Remote) && !Remote->IsBeingDestroyed())
	{
		RemoteSuckerComponents.RemoveSingleSwap(Remote);
	}
}
