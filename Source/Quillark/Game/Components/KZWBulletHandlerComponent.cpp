/*
 * Keeps a set of tracked particle effects for the owning actor and feeds them their arguments each
 * tick. Both spawn calls end in Spawn, which stores the stream's handle under an index that
 * callers use to move, query or remove the effect. Locations are stored in the frame named by the
 * bullet's space and become world positions only when read. The global stream is looked up at each
 * use, and a null one is handled every time.
 */
#include "Game/Components/KZWBulletHandlerComponent.h"

#include "Components/SceneComponent.h"
#include "CorvainHelperLibrary.h"
#include "GameFramework/Actor.h"
#include "KZWParticleEventStream.h"

namespace
{
	const FName PosArg(TEXT("pos"));
	const FName VelArg(TEXT("vel"));
	const FName RadiusArg(TEXT("radius"));
	const FName ColorArg(TEXT("color"));
	const FName InitArg(TEXT("init"));
	const FName RandomSeedArg(TEXT("random_seed"));
	const FName PhaseArg(TEXT("phase"));
}

UKZWBulletHandlerComponent::UKZWBulletHandlerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// The class default object gets a fixed 0; other instances draw their own seed.
	RandomSeed = HasAnyFlags(RF_ClassDefaultObject) ? 0 : UCorvainHelperLibrary::GetFullRandomInt();
}

int32 UKZWBulletHandlerComponent::SpawnPfx(FVector SpawnLocation, EBulletHandlerSpace BulletSpace)
{
	return Spawn(EffectName, SpawnLocation, BulletSpace, BulletColor);
}

int32 UKZWBulletHandlerComponent::SpawnPfxEffect(FName InEffectName, FVector SpawnLocation, EBulletHandlerSpace BulletSpace, FLinearColor OverrideBulletColor)
{
	return Spawn(InEffectName, SpawnLocation, BulletSpace, OverrideBulletColor);
}

int32 UKZWBulletHandlerComponent::Spawn(FName Name, const FVector& Location, EBulletHandlerSpace Space, const FLinearColor& Color)
{
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	// A missing stream counts as a failed spawn: no record is stored and no index is used up.
	const uint32 Handle = Stream != nullptr ? Stream->SpawnTracked(Name, this) : 0;
	if (Handle == 0)
	{
		return INDEX_NONE;
	}
	// A location in the owner's frame is kept as given: a local offset.
	FBulletData& Bullet = Bullets.Add(NextIndex);
	Bullet.Location = Location;
	Bullet.Handle = Handle;
	Bullet.Space = Space;
	Bullet.Color = Color;
	return NextIndex++;
}

FTransform UKZWBulletHandlerComponent::OwnerTransform() const
{
	const USceneComponent* Root = GetOwner() != nullptr ? GetOwner()->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
}

FVector UKZWBulletHandlerComponent::WorldLocationOf(const FBulletData& Bullet) const
{
	switch (Bullet.Space)
	{
	case EBulletHandlerSpace::ParentLocation:
		// Follows the owner's position only; the offset keeps to the world's axes.
		return OwnerTransform().GetLocation() + Bullet.Location;
	case EBulletHandlerSpace::ParentLocationRotation:
	{
		const FTransform Owner = OwnerTransform();
		// The offset turns with the owner but ignores its scale: at a yaw of 90, (100, 0, 0)
		// becomes (0, 100, 0) before the owner's location is added.
		return Owner.GetRotation().RotateVector(Bullet.Location) + Owner.GetLocation();
	}
	default:
		return Bullet.Location;
	}
}

FVector UKZWBulletHandlerComponent::GetPfxWorldLocation(int32 Index) const
{
	const FBulletData* Bullet = Bullets.Find(Index);
	// An unknown index gives the zero vector, which is also a possible location; GetPfxHandle
	// returning 0 tells the two apart.
	return Bullet != nullptr ? WorldLocationOf(*Bullet) : FVector::ZeroVector;
}

void UKZWBulletHandlerComponent::UpdatePfxLocation(int32 Index, FVector NewLocation)
{
	FBulletData* Bullet = Bullets.Find(Index);
	if (Bullet == nullptr)
	{
		return;
	}
	// For this space the value is taken as an offset along the world's axes, and unrotating it
	// cancels the turn in WorldLocationOf. Spawn stores its offset without this step.
	Bullet->Location = Bullet->Space == EBulletHandlerSpace::ParentLocationRotation ? OwnerTransform().GetRotation().UnrotateVector(NewLocation) : NewLocation;
}

uint32 UKZWBulletHandlerComponent::GetPfxHandle(int32 Index) const
{
	const FBulletData* Bullet = Bullets.Find(Index);
	return Bullet != nullptr ? Bullet->Handle : 0;
}

void UKZWBulletHandlerComponent::RemovePfx(int32 Index)
{
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	const FBulletData* Bullet = Bullets.Find(Index);
	// Without a stream the record stays, so its handle is not lost.
	if (Stream == nullptr || Bullet == nullptr)
	{
		return;
	}
	// Has to come before the removal, which destroys the record Bullet points to.
	Stream->FreeTracked(Bullet->Handle);
	Bullets.Remove(Index);
	if (Bullets.IsEmpty())
	{
		// Numbering restarts once the set is empty, so an index kept after its removal can later
		// name a different effect.
		NextIndex = 0;
	}
}

void UKZWBulletHandlerComponent::RemoveAllPfx()
{
	if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this))
	{
		FreeAll(*Stream);
		Bullets.Reset();
		NextIndex = 0;
	}
}

// Frees the handles but leaves the records; RemoveAllPfx clears them itself.
void UKZWBulletHandlerComponent::FreeAll(FKZWParticleEventStream& Stream)
{
	for (const TPair<int32, FBulletData>& Entry : Bullets)
	{
		Stream.FreeTracked(Entry.Value.Handle);
	}
}

void UKZWBulletHandlerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	if (Stream == nullptr)
	{
		return;
	}
	for (TPair<int32, FBulletData>& Entry : Bullets)
	{
		Update(*Stream, Entry.Value);
	}
}

void UKZWBulletHandlerComponent::Update(FKZWParticleEventStream& Stream, FBulletData& Bullet) const
{
	// Worked out afresh on each tick, so effects tied to the owner follow it.
	Stream.SetSpawnTrackedArg(Bullet.Handle, PosArg, WorldLocationOf(Bullet));
	Stream.SetSpawnTrackedArg(Bullet.Handle, VelArg, FVector::ZeroVector);
	Stream.SetSpawnTrackedArg(Bullet.Handle, RadiusArg, BulletRadius);
	Stream.SetSpawnTrackedArg(Bullet.Handle, ColorArg, FVector4(Bullet.Color.R, Bullet.Color.G, Bullet.Color.B, Bullet.Color.A));
	Stream.SetSpawnTrackedArg(Bullet.Handle, InitArg, Bullet.bInit ? 1 : 0);
	// Cleared once sent, so a raised flag reaches the effect as 1 in a single update and as 0
	// afterwards.
	Bullet.bInit = false;
	Stream.SetSpawnTrackedArg(Bullet.Handle, RandomSeedArg, RandomSeed);
	Stream.SetSpawnTrackedArg(Bullet.Handle, PhaseArg, 1.f);
}

void UKZWBulletHandlerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this))
	{
		// Tracked effects are held by the stream, so they are handed back before the component
		// goes.
		FreeAll(*Stream);
	}
	Super::EndPlay(EndPlayReason);
}
